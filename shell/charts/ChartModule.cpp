// The module's side: Qt Charts draws what the dialog hands it.
#include "charts/ChartModule.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

namespace {

QFont smaller(QFont font) {
    // The dialog's typefaces are sized in pixels, as designed.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(9, font.pixelSize() * 85 / 100));
    else
        font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

// A fresh chart in the view; the one it had goes with its series and axes.
QChart* freshChart(QChartView& view, const QString& title) {
    QChart* old = view.chart();
    auto* chart = new QChart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(title);
    chart->setTitleFont(view.font());
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    view.setChart(chart);
    delete old;
    return chart;
}

// Whole numbers only, at a step of 1, 2 or 5 times a power of ten that
// leaves at most five ticks: a count of games has no halves.
// roundedUp: the top at the next tick above high (a bar's height), else at
// high itself (the last game).
QValueAxis* countAxis(QChart* chart, const QFont& font, int low, int high, bool roundedUp) {
    auto* axis = new QValueAxis(chart);
    const int span = std::max(1, high - low);
    int step = 1;
    for (int power = 1; step * 4 < span; power *= 10)
        for (int factor : {1, 2, 5})
            if (step * 4 < span) step = factor * power;
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(low);
    axis->setTickInterval(step);
    axis->setRange(low, roundedUp ? low + (span + step - 1) / step * step : low + span);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setLabelsFont(smaller(font));
    return axis;
}

QWidget* makeView(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void drawShare(QWidget& widget, const ShareChart& data) {
    auto& view = static_cast<QChartView&>(widget);
    QChart* chart = freshChart(view, data.title);
    chart->legend()->hide();
    auto* series = new QLineSeries(chart);
    series->replace(data.points);
    chart->addSeries(series);
    QValueAxis* games = countAxis(chart, view.font(), 1, data.lastGame, false);
    auto* share = new QValueAxis(chart);
    share->setRange(0, 100);
    share->setTickCount(5);
    share->setLabelFormat(QStringLiteral("%d%%"));
    share->setLabelsFont(smaller(view.font()));
    chart->addAxis(games, Qt::AlignBottom);
    chart->addAxis(share, Qt::AlignLeft);
    series->attachAxis(games);
    series->attachAxis(share);
}

void drawMonths(QWidget& widget, const MonthsChart& data) {
    auto& view = static_cast<QChartView&>(widget);
    QChart* chart = freshChart(view, data.title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(smaller(view.font()));
    auto* won = new QBarSet(data.won, chart);
    auto* lost = new QBarSet(data.lost, chart);
    won->setColor(QColor(0x2e, 0x7d, 0x32));
    lost->setColor(QColor(0xc6, 0x28, 0x28));
    won->append(data.wonCounts);
    lost->append(data.lostCounts);
    auto* series = new QStackedBarSeries(chart);
    series->append(won);
    series->append(lost);
    chart->addSeries(series);
    auto* months = new QBarCategoryAxis(chart);
    months->append(data.months);
    months->setLabelsFont(smaller(view.font()));
    // Upright, twelve of them fit under their bars whole.
    months->setLabelsAngle(-90);
    QValueAxis* count = countAxis(chart, view.font(), 0, data.most, true);
    chart->addAxis(months, Qt::AlignBottom);
    chart->addAxis(count, Qt::AlignLeft);
    series->attachAxis(months);
    series->attachAxis(count);
}

constexpr ChartModule kModule{kChartModuleVersion, makeView, drawShare, drawMonths};

} // namespace

extern "C" Q_DECL_EXPORT const ChartModule* liorkaChartModule() {
    return &kModule;
}
