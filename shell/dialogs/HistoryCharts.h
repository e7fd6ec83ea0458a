#pragma once
// The two charts of the statistics dialog: the share of games won over the
// last games, and the games won and lost per month. They are drawn by Qt
// Charts in a module loaded the first time (charts/ChartModule.h), so that
// the program starts without it; where the module cannot be loaded, the
// chart's place shows its words instead. Either way the place carries what
// the chart draws as words for a screen reader, and Tab reaches it.
#include "dialogs/HistoryFigures.h"

class QWidget;

QWidget* makeChartView(QWidget* parent);
void drawShare(QWidget& view, const PlayerFigures& figures);
void drawMonths(QWidget& view, const PlayerFigures& figures);
// Whether the charts are drawn by the module (tests, benchmarks).
bool chartsDrawn();
