/*
 * Makes the two chart widgets and fills them from a player's figures. The functions ask module()
 * for the chart module, loaded once: with it the module makes and draws the view, without it the
 * view is a QLabel. The answer stays the same for the whole run, so a view from makeChartView is
 * later drawn by the way it was made. Both draw functions end in tell(), which sets the accessible
 * words and, on a label, the visible text.
 */
#include "dialogs/HistoryCharts.h"

#include "charts/ChartModule.h"
#include "common/ProgramModule.h"
#include "dialogs/HistoryTexts.h"

#include <QLabel>

namespace {

const ChartModule* loadModule() {
    const auto entry =
        reinterpret_cast<ChartModuleEntry>(programModuleEntry(kChartModuleName, kChartModuleEntry));
    const ChartModule* module = entry ? entry() : nullptr;
    return module && module->version == kChartModuleVersion ? module : nullptr;
}

// The static keeps a failed load as well: a null is not tried again until the program restarts.
const ChartModule* module() {
    static const ChartModule* const loaded = loadModule();
    return loaded;
}

void tell(QWidget& view, const QString& title, const QString& description) {
    view.setAccessibleName(title);
    view.setAccessibleDescription(description);
    // Without the module, the words are the chart.
    if (auto* words = qobject_cast<QLabel*>(&view))
        words->setText(title + QStringLiteral("\n") + description);
}

} // namespace

bool chartsDrawn() {
    return module() != nullptr;
}

QWidget* makeChartView(QWidget* parent) {
    QWidget* view = nullptr;
    if (const ChartModule* charts = module()) {
        view = charts->makeView(parent);
    } else {
        auto* words = new QLabel(parent);
        words->setWordWrap(true);
        words->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        words->setTextFormat(Qt::PlainText);
        view = words;
    }
    // Reached by Tab, so that a screen reader reads what it draws.
    view->setFocusPolicy(Qt::StrongFocus);
    return view;
}

void drawShare(QWidget& view, const PlayerFigures& figures) {
    if (const ChartModule* charts = module()) {
        ShareChart chart;
        chart.title = shareChartTitle();
        chart.points.reserve(qsizetype(figures.share.size()));
        for (const auto& [game, share] : figures.share)
            chart.points.append(QPointF(game, share));
        // No points or a single game give 2; a last point at game 35 gives 35.
        chart.lastGame = figures.share.empty() ? 2 : std::max(2, figures.share.back().first);
        charts->drawShare(view, chart);
    }
    tell(view, shareChartTitle(), shareChartDescription(figures));
}

void drawMonths(QWidget& view, const PlayerFigures& figures) {
    if (const ChartModule* charts = module()) {
        MonthsChart chart;
        chart.title = monthsChartTitle();
        chart.won = QStringLiteral("Νίκες");
        chart.lost = QStringLiteral("Ήττες");
        for (const MonthResults& m : drawnMonths(figures)) {
            // The three lists grow together, so one index means one month in all of them. The peak
            // counts whole months: 12 won and 5 lost make 17.
            chart.months << monthLabel(m.month);
            chart.wonCounts << m.results.won;
            chart.lostCounts << m.results.lost;
            chart.most = std::max(chart.most, m.results.games());
        }
        charts->drawMonths(view, chart);
    }
    tell(view, monthsChartTitle(), monthsChartDescription(figures));
}
