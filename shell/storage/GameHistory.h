#pragma once
// liorka-history.csv beside pl.dat: every game, as it ended. It is written
// only under pl.dat.lock and inside the settling of the game's end (see
// GameEnding.h), so that a game is in it exactly once whatever instant a
// kill lands. A history that cannot be read is set aside, as a kept game
// is, and a new one begun; the game plays on and pl.dat keeps its count.
#include "storage/GameHistoryCodec.h"
#include "table/Table.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

inline constexpr const char* kHistoryFileName = "liorka-history.csv";

// The message line (and standard error) when the history found could not
// be read (moved aside as liorka-history.csv.damaged), and when it cannot
// be written here.
inline constexpr const char* kHistoryDamaged = "Το ιστορικό των παιχνιδιών δεν διαβάστηκε.";
inline constexpr const char* kCannotKeepHistory =
    "Το ιστορικό των παιχνιδιών δεν μπορεί να φυλαχτεί εδώ.";

QString historyPathBeside(const QString& settingsPath);

// The game of t that has just ended, against the opponent named, at `at`;
// its id is drawn afresh.
PlayedGame playedGameOf(const Table& t, bool strongOpponent, const QDateTime& at);

// What adding games did to the file.
enum class HistoryWrite { Written, DamagedSetAside, CannotWrite };

// Under pl.dat.lock: the games of lines (one or more game lines, as a
// record of a game's end carries them) that the history lacks are added,
// and the file replaced in one rename. A file that cannot be read is moved
// aside first.
HistoryWrite addToHistory(const QString& historyPath, const QByteArray& lines);

// For the statistics: the history as it stands (empty when there is none),
// nullopt when it cannot be read.
std::optional<GameHistory> readHistory(const QString& historyPath);
