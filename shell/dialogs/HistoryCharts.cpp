#include "dialogs/HistoryCharts.h"

#include "dialogs/HistoryTexts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace {

QChart* freshChart(QChartView& view, const QString& title) {
    // The old chart goes with its series and axes.
    auto* chart = new QChart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(title);
    QFont font = view.font();
    chart->setTitleFont(font);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    view.setChart(chart);
    view.setAccessibleName(title);
    return chart;
}

QFont smaller(QFont font) {
    // The dialog's typefaces are sized in pixels, as designed.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(9, font.pixelSize() * 85 / 100));
    else
        font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

// Whole numbers only, at a step of 1, 2 or 5 times a power of ten that
// leaves at most five ticks: a count of games has no halves.
void countAxis(QValueAxis& axis, int low, int high) {
    const int span = std::max(1, high - low);
    int step = 1;
    for (int power = 1; step * 4 < span; power *= 10)
        for (int factor : {1, 2, 5})
            if (step * 4 < span) step = factor * power;
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(low);
    axis.setTickInterval(step);
    axis.setRange(low, low + (span + step - 1) / step * step);
    axis.setLabelFormat(QStringLiteral("%d"));
}

} // namespace

QChartView* makeChartView(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    // Reached by Tab, so that a screen reader reads what it draws.
    view->setFocusPolicy(Qt::StrongFocus);
    return view;
}

void drawShare(QChartView& view, const PlayerFigures& figures) {
    QChart* old = view.chart();
    QChart* chart = freshChart(view, shareChartTitle());
    delete old;
    chart->legend()->hide();
    auto* series = new QLineSeries(chart);
    QList<QPointF> points;
    points.reserve(qsizetype(figures.share.size()));
    for (const auto& [game, share] : figures.share)
        points.append(QPointF(game, share));
    series->replace(points);
    chart->addSeries(series);
    auto* games = new QValueAxis(chart);
    countAxis(*games, 1, figures.share.empty() ? 2 : figures.share.back().first);
    games->setLabelsFont(smaller(view.font()));
    auto* share = new QValueAxis(chart);
    share->setRange(0, 100);
    share->setTickCount(5);
    share->setLabelFormat(QStringLiteral("%d%%"));
    share->setLabelsFont(smaller(view.font()));
    chart->addAxis(games, Qt::AlignBottom);
    chart->addAxis(share, Qt::AlignLeft);
    series->attachAxis(games);
    series->attachAxis(share);
    view.setAccessibleDescription(shareChartDescription(figures));
}

void drawMonths(QChartView& view, const PlayerFigures& figures) {
    QChart* old = view.chart();
    QChart* chart = freshChart(view, monthsChartTitle());
    delete old;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(smaller(view.font()));
    auto* won = new QBarSet(QStringLiteral("Νίκες"), chart);
    auto* lost = new QBarSet(QStringLiteral("Ήττες"), chart);
    won->setColor(QColor(0x2e, 0x7d, 0x32));
    lost->setColor(QColor(0xc6, 0x28, 0x28));
    QStringList months;
    int most = 1;
    for (const MonthResults& m : drawnMonths(figures)) {
        months << monthLabel(m.month);
        won->append(m.results.won);
        lost->append(m.results.lost);
        most = std::max(most, m.results.games());
    }
    auto* series = new QStackedBarSeries(chart);
    series->append(won);
    series->append(lost);
    chart->addSeries(series);
    auto* axis = new QBarCategoryAxis(chart);
    axis->append(months);
    axis->setLabelsFont(smaller(view.font()));
    // Upright, twelve of them fit under their bars whole.
    axis->setLabelsAngle(-90);
    auto* count = new QValueAxis(chart);
    countAxis(*count, 0, most);
    count->setLabelsFont(smaller(view.font()));
    chart->addAxis(axis, Qt::AlignBottom);
    chart->addAxis(count, Qt::AlignLeft);
    series->attachAxis(axis);
    series->attachAxis(count);
    view.setAccessibleDescription(monthsChartDescription(figures));
}
