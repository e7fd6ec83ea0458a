#pragma once
// pl.dat: the card back, the table colour and the roster, kept from one run
// to the next. Fields end with the byte 0xFF; text is Windows-1253.
#include "common/ShellPrompts.h"
#include "storage/LockFiles.h"
#include "storage/SettingsCodec.h"
#include "table/Table.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class QTimer;

inline constexpr const char* kSettingsFileName = "pl.dat";

class SettingsFile {
public:
    // The bare name by default: pl.dat in the current directory.
    explicit SettingsFile(QString path = QString::fromLatin1(kSettingsFileName));
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    const QString& path() const { return path_; }

    // Reads the file into BackStyle, TableColor, Roster, RosterCount and
    // PlayerName, warning through prompts where the file is damaged. A
    // missing file changes nothing.
    void load(Table& t, ShellPrompts& prompts);

    // Written when a game was finished (or StatsDirty), or when the card
    // back or the table colour was changed, since the last save. Other
    // windows may have saved meanwhile: under a lock beside the file, this
    // window's changes since its last save are applied to the file as it
    // is then, which is replaced atomically. When another window holds the
    // lock longer than a save takes, the changes are handed over (written
    // beside the file, for whoever takes the lock next, this window looking
    // again every so often with the event loop running) and the person is
    // told. False when the changes could not be saved (they are tried again
    // at the next save).
    bool saveAtClose(Table& t, ShellPrompts& prompts);

    // Saves, as the close would, as soon as a game has been finished since
    // the last call, so that a kill or a crash before the close loses no
    // game. Cheap when no game has ended. keptGameEnds: the game is this
    // window's kept game (liorka-game.dat beside pl.dat), which goes with
    // this save: see GameEnding.h.
    void saveWhenGameEnded(Table& t, ShellPrompts& prompts, bool keptGameEnds = false);

    // From now on failures and warnings go to standard error instead of a
    // box: nobody may be there to answer one (a quit signal, the end of the
    // desktop session).
    void reportOnStandardError() { toStandardError_ = true; }

    // The last save failed, so some changes are in no file.
    bool unsaved() const { return unsaved_; }

    // The instants between the steps of a save that counts a game that
    // ended, for tests that end the program there as a kill would: pl.dat's
    // lock taken, the ending recorded in the kept game, pl.dat replaced,
    // the history written.
    enum class EndingStep { Locked, Recorded, Replaced, Historied };
    std::function<void(EndingStep)> onEndingStep;

    // Whether the game that ends was played against the strong computer,
    // for its line in the history.
    std::function<bool()> opponentIsStrong;

private:
    void report(ShellPrompts& prompts, const QString& text, ShellPrompts::Icon icon) const;
    bool write(const SettingsToWrite& now, ShellPrompts& prompts);
    // newlyDamaged: the file on disk was found damaged and the person was
    // not told yet.
    // handedOver: the changes wait beside the file for the lock.
    bool writeUnderLock(const SettingsToWrite& now, bool& newlyDamaged, bool& handedOver);
    bool takeLock(KernelLock& lock, std::chrono::milliseconds wait);
    // Under pl.dat's lock: every game whose save a kill cut short or a held
    // lock put off is counted, unless pl.dat holds it already. False when
    // one could not be.
    bool settleEndedGames(bool& newlyDamaged);
    bool settleEndedGame(const QString& record, bool& newlyDamaged);
    void settleAtStart(ShellPrompts& prompts);
    // Settles the records left beside the file as soon as the lock is free.
    void settleLater();
    bool waiting() const;
    void noteDamage(bool damaged, bool& newlyDamaged);
    bool replaceFile(const QByteArray& bytes, bool damaged);
    void reached(EndingStep step) const;
    // Under pl.dat's lock (GameHistory.h).
    void addToHistory(const std::string& lines);
    void tellHistory(Table& t);

    QString path_;
    QString keptPath_;
    // The save under way counts a game; it takes this window's kept game
    // with it.
    bool gameEnds_ = false;
    bool keptGameEnds_ = false;
    std::unique_ptr<QTimer> retry_;
    // A lock file that was no regular file, and where it went.
    std::pair<QString, QString> setAsideTold_;
    // The file on disk could not be read whole and the person was told;
    // it is moved aside, not overwritten, by the next save.
    bool keepDamaged_ = false;
    int finishedGames_ = 0;
    // What this window last read or saved: its changes are counted from here.
    SettingsToWrite lastSaved_;
    bool toStandardError_ = false;
    bool unsaved_ = false;
    // Games ended whose lines are in no history yet, nor in a record.
    std::string unhistoried_;
    QString historyPath_;
    // What the last addition to the history met, to be told.
    const char* historyNews_ = nullptr;
    bool toldCannotKeepHistory_ = false;
};
