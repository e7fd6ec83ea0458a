#pragma once
// The words of the history's figures and of its charts, the charts' words
// for a screen reader too, kept apart so they can be checked without the
// dialog.
#include "dialogs/HistoryFigures.h"

#include <QString>
#include <QStringList>
#include <optional>

// The months the bars show: the newest twelve.
inline constexpr std::size_t kMonthsDrawn = 12;
std::vector<MonthResults> drawnMonths(const PlayerFigures& figures);

// totals: the player's games won and lost in pl.dat, which counts the games
// from before the history too; nullopt for a player no longer in it.
QStringList figureLines(const PlayerFigures& figures, std::optional<WonLost> totals);

// "4 Ιανουαρίου 2027", in local time, from the history's UTC instant.
QString dayText(const std::string& instant);
// "1/27" under a bar; "Ιανουάριος 2027" for a screen reader.
QString monthLabel(const std::string& month);
QString monthName(const std::string& month);

QString shareChartTitle();
QString shareChartDescription(const PlayerFigures& figures);
QString monthsChartTitle();
QString monthsChartDescription(const PlayerFigures& figures);
