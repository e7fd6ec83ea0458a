#pragma once
// A game that has ended, on its way into pl.dat. Counting it takes two
// files: the kept game must go and pl.dat must be replaced, and a kill can
// land between the two. So, under pl.dat.lock, the kept game is first turned
// into this record (what the window last saved, what it saves now, and a
// digest of pl.dat as that save leaves it), then pl.dat is replaced, then
// the record goes. Whoever takes the lock next and finds the record knows
// from the digest whether pl.dat holds the game yet, and counts it when not:
// once, whatever the instant of the kill.
#include "storage/SettingsCodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

// The kept game is the record of its window's game. A window whose game is
// not kept (another window's is), and a window that finds pl.dat's lock held
// by another for longer than a save takes, writes a record of its own beside
// pl.dat instead, under a name no other window uses; whoever takes the lock
// next counts every record it finds, the kept game's first, then the others
// in the order they were made. A record still waiting for the lock has an
// empty digest: no pl.dat matches it.
struct GameEnding {
    SettingsToWrite before; // what the window had last saved or read
    SettingsToWrite after;  // what it saves now, the game counted
    QByteArray digest;      // of pl.dat's bytes once that save is in
    // The game's lines for the history (GameHistory.h), added by the same
    // settling unless the history holds their ids already.
    std::string historyLines = {};
    bool operator==(const GameEnding&) const = default;
};

QByteArray settingsDigest(QByteArrayView settingsBytes);

QByteArray encodeGameEnding(const GameEnding& ending);
// nullopt unless the bytes are a whole record of a game that ended.
std::optional<GameEnding> decodeGameEnding(QByteArrayView bytes);

// The kept game's file, when it holds a game that ended; nullopt when there
// is no file, or it is a game in progress or anything else.
std::optional<GameEnding> readGameEnding(const QString& keptPath);
// Replaces the kept game's file in one rename.
bool writeGameEnding(const QString& keptPath, const GameEnding& ending);

// A name for a record of this window's own, beside pl.dat: later names sort
// after earlier ones.
QString newEndingPath(const QString& settingsPath);
// Makes that record, which appears whole or not at all.
bool writeNewGameEnding(const QString& endingPath, const GameEnding& ending);
// The records beside pl.dat: the kept game's file when it is one, then the
// windows' own, oldest first.
QStringList endingsBeside(const QString& settingsPath, const QString& keptPath);
