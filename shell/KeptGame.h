#pragma once
// The game in progress, kept beside pl.dat after every move so that closing
// the window, the end of the session, a crash or a kill does not lose it:
// the next start in the same folder brings the table back and plays on.
// One window at a time holds it, through a lock file beside it taken while
// that window has a game to keep: a second window started meanwhile neither
// takes the kept game nor keeps its own, and plays as if there were none.
#include <QLockFile>
#include <QString>
#include <cstdint>
#include <vector>

class TForm1;

inline constexpr const char* kKeptGameFileName = "liorka-game.dat";

// The message line after a start that found a kept game, and after one that
// found a kept game it could not read (moved aside as liorka-game.dat.damaged).
inline constexpr const char* kGameGoesOn = "Το παιχνίδι συνεχίζεται από εκεί που έμεινε.";
inline constexpr const char* kKeptGameDamaged = "Το αφημένο παιχνίδι δεν διαβάστηκε.";

class KeptGame {
public:
    // settingsPath: where pl.dat is; the kept game lives in the same folder.
    KeptGame(TForm1& form, const QString& settingsPath);
    ~KeptGame();
    KeptGame(const KeptGame&) = delete;
    KeptGame& operator=(const KeptGame&) = delete;

    // This window holds the kept game.
    bool holds() const { return lock_.isLocked(); }
    const QString& path() const { return path_; }

    // At start-up, once pl.dat is read and the controls exist: the table,
    // generator, opponent and clues of the kept game, and the message line
    // that says so. A file that cannot be used is moved aside.
    void restore();

    // After every move: saved when the table has changed, but only between
    // moves (not while the computer thinks, not while a round is being
    // scored); removed, and the lock given up, once no game is under way or
    // a game has been counted.
    void afterMove();

private:
    bool take();
    bool write();
    void remove();
    void moveAside();

    TForm1& form_;
    QString path_;
    QLockFile lock_;
    // Another window's game is kept: this game is not.
    bool refused_ = false;
    bool onDisk_ = false;
    int finishedGames_ = 0;
    std::vector<std::uint8_t> bytes_, written_;
};
