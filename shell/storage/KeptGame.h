#pragma once
// The game in progress, kept beside pl.dat after every move so that closing
// the window, the end of the session, a crash or a kill does not lose it:
// the next start in the same folder brings the table back and plays on.
// One window at a time holds it, through a lock file beside it taken while
// that window has a game to keep: a second window started meanwhile neither
// takes the kept game nor keeps its own, and plays as if there were none.
#include "engine/KeptGameRecord.h"

#include <QLockFile>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct Table;

// What the opponent has learnt of the game, kept with it.
struct OpponentMemory {
    bool strongOpponent;
    const HandClues& computerClues;
    const HandClues& personClues;
};

inline constexpr const char* kKeptGameFileName = "liorka-game.dat";

// The message line after a start that found a kept game, and after one that
// found a kept game it could not read (moved aside as liorka-game.dat.damaged).
inline constexpr const char* kGameGoesOn = "Το παιχνίδι συνεχίζεται από εκεί που έμεινε.";
inline constexpr const char* kKeptGameDamaged = "Το αφημένο παιχνίδι δεν διαβάστηκε.";

class KeptGame {
public:
    // settingsPath: where pl.dat is; the kept game lives in the same folder.
    explicit KeptGame(const QString& settingsPath);
    ~KeptGame();
    KeptGame(const KeptGame&) = delete;
    KeptGame& operator=(const KeptGame&) = delete;

    // This window holds the kept game.
    bool holds() const { return lock_.isLocked(); }
    const QString& path() const { return path_; }

    // At start-up, once pl.dat is read: the table and generator of the kept
    // game, and the message line that says so; what it holds for the
    // opponent is returned for the opponent to go on with. A file that cannot
    // be used is moved aside.
    std::optional<KeptExtras> restore(Table& t);

    // After every move: saved when the table has changed, but only between
    // moves (not while the computer thinks, not while a round is being
    // scored); removed, and the lock given up, once no game is under way or
    // a game has been counted. thinking: the computer's search is running;
    // learnt: what the opponent has learnt of the table as it stands, asked
    // only when there is something to save.
    void afterMove(const Table& t, bool thinking, const std::function<OpponentMemory()>& learnt);

private:
    bool take();
    bool write();
    void remove();
    void moveAside();

    QString path_;
    QLockFile lock_;
    // Another window's game is kept: this game is not.
    bool refused_ = false;
    bool onDisk_ = false;
    int finishedGames_ = 0;
    std::vector<std::uint8_t> bytes_, written_;
};
