#pragma once
// The game in progress, kept beside pl.dat after every move so that closing
// the window, the end of the session, a crash or a kill does not lose it:
// the next start in the same folder brings the table back and plays on.
// One window at a time holds it, through the lock beside it taken while
// that window has a game to keep: a second window started meanwhile neither
// takes the kept game nor keeps its own, and plays as if there were none.
// Of windows started together, the one that takes the lock first brings the
// game back; the others wait a moment for it, then start afresh.
#include "common/RecentMarks.h"
#include "engine/KeptGameRecord.h"
#include "storage/LockFiles.h"
#include "table/Table.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What the opponent has learnt of the game, kept with it.
struct OpponentMemory {
    bool strongOpponent;
    const HandClues& computerClues;
    const HandClues& personClues;
};

inline constexpr const char* kKeptGameFileName = "liorka-game.dat";

// The message line after a start that found a kept game, and after one that
// found a kept game it could not read (moved aside as liorka-game.dat.damaged).
// What the message line said when the game was kept (what the computer last
// did) follows it, so that it is still there to be read.
inline constexpr const char* kGameGoesOn = "Το παιχνίδι συνεχίζεται από εκεί που έμεινε.";
inline constexpr const char* kKeptGameDamaged = "Το αφημένο παιχνίδι δεν διαβάστηκε.";
// The message line, once, when the game in progress cannot be kept in the
// folder (one that cannot be written); standard error says where.
inline constexpr const char* kCannotKeepGame = "Το παιχνίδι δεν μπορεί να φυλαχτεί εδώ.";

class KeptGame {
public:
    // settingsPath: where pl.dat is; the kept game lives in the same folder.
    explicit KeptGame(const QString& settingsPath);
    ~KeptGame();
    KeptGame(const KeptGame&) = delete;
    KeptGame& operator=(const KeptGame&) = delete;

    // liorka-game.dat in pl.dat's folder.
    static QString pathBeside(const QString& settingsPath);

    // This window holds the kept game.
    bool holds() const { return lock_.held(); }
    const QString& path() const { return path_; }

    // At start-up, once pl.dat is read: the table and generator of the kept
    // game, and the message line that says so; what it holds for the
    // opponent is returned for the opponent to go on with. A file that cannot
    // be used is moved aside.
    std::optional<KeptExtras> restore(Table& t);

    // A game of this window's has ended since the last move: the save of
    // pl.dat that counts it takes the kept game with it, and is told so.
    bool gameEnded(const Table& t) const;

    // What the opponent has learnt of the table as it stands; asked only
    // when there is something to save.
    using Learnt = std::function<OpponentMemory()>;

    // After every move: saved when the game has changed (the time played
    // alone does not count), but only between moves (not while the
    // computer's own search runs, not while a round is being scored);
    // removed, and the lock given up, once no game is under way or a game
    // has been counted. A game that cannot be kept here is said once on the
    // message line of t and on standard error.
    void afterMove(Table& t, bool computerThinking, const Learnt& learnt);

    // At the close: the time played brought up to date.
    void atClose(const Table& t, bool computerThinking, const Learnt& learnt);

private:
    bool take(std::chrono::milliseconds wait = std::chrono::milliseconds::zero());
    bool mayWrite(const Table& t, bool computerThinking) const;
    bool onlyTimeHasPassed(const Table& t, const OpponentMemory& opponent);
    bool write();
    void cannotKeep(Table& t);
    void remove();
    void moveAside();

    QString path_;
    KernelLock lock_;
    // Another window's game is kept: this game is not.
    bool refused_ = false;
    bool onDisk_ = false;
    int finishedGames_ = 0;
    std::vector<std::uint8_t> bytes_, written_;
    std::int32_t writtenSeconds_ = 0;
    // The table with the time played as written; kept so that comparing
    // reuses its room.
    std::optional<Table> asWritten_;
    bool toldCannotKeep_ = false;
    bool toldSetAside_ = false;
    // Kept with the game, so that it comes back marked as it was seen.
    RecentMarks recent_;
};
