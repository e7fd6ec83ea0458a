#pragma once
// The two charts of the statistics dialog, drawn with Qt Charts: the share
// of games won over the last games, and the games won and lost per month.
// Each chart's view carries what it draws as words for a screen reader.
#include "dialogs/HistoryFigures.h"

class QChartView;
class QWidget;

QChartView* makeChartView(QWidget* parent);
void drawShare(QChartView& view, const PlayerFigures& figures);
void drawMonths(QChartView& view, const PlayerFigures& figures);
