#include "storage/SettingsFile.h"

#include "storage/GameEnding.h"
#include "storage/GameHistory.h"
#include "storage/KeptGame.h"
#include "storage/LockFiles.h"
#include "storage/SafeFiles.h"
#include "storage/SettingsFileMerge.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

const QString kDamagedFile = QStringLiteral("Λάθος στο αρχείο στατιστικών.");
const QString kWriteFailed = QStringLiteral("Error writing file 'pl.dat'.");

// Another window holds the lock only while it saves, a few milliseconds.
// One that holds it longer is stuck; the save fails rather than hang.
constexpr int kLockWaitMilliseconds = 5000;
// A lock left by a program that ended without removing it (a crash, a
// kill) is taken over at once when its process is gone; one whose owner
// cannot be asked (another machine sharing the home folder) after this.
constexpr int kStaleLockMilliseconds = 15000;

// pl.dat as it is now. A file that is gone, or cannot be read whole, is
// taken to be as lastSeen; a damaged one is kept aside, not overwritten.
struct OnDisk {
    SettingsToWrite settings;
    std::optional<QByteArray> bytes;
    bool damaged = false;
};

OnDisk readOnDisk(const QString& path, const SettingsToWrite& lastSeen) {
    OnDisk disk{lastSeen, std::nullopt, false};
    if (!nameTaken(path)) return disk;
    // Anything but a regular file (a directory, a FIFO) is damaged.
    disk.bytes = readRegularFile(path);
    const SettingsContents contents = disk.bytes ? decodeSettings(*disk.bytes) : SettingsContents{};
    disk.damaged = !disk.bytes || contents.damaged;
    if (!disk.damaged) {
        const SettingsToWrite defaults;
        disk.settings.BackStyle = contents.BackStyle.value_or(defaults.BackStyle);
        disk.settings.TableColor = contents.TableColor.value_or(defaults.TableColor);
        disk.settings.Roster = contents.Roster;
    }
    return disk;
}

bool lockForSave(QLockFile& lock) {
    lock.setStaleLockTime(kStaleLockMilliseconds);
    return takeLock(lock, std::chrono::milliseconds(kLockWaitMilliseconds));
}

SettingsToWrite settingsOf(const Table& t) {
    SettingsToWrite settings;
    settings.BackStyle = t.BackStyle;
    settings.TableColor = t.TableColor;
    const int count = std::clamp(t.RosterCount, 0, kRosterCapacity);
    settings.Roster.assign(t.Roster.begin() + 1, t.Roster.begin() + 1 + count);
    return settings;
}

} // namespace

SettingsFile::SettingsFile(QString path)
    : path_(std::move(path)), keptPath_(KeptGame::pathBeside(path_)),
      historyPath_(historyPathBeside(path_)) {}

void SettingsFile::load(Table& t, ShellPrompts& prompts) {
    lastSaved_ = settingsOf(t);
    settleAtStart(prompts);
    tellHistory(t);
    removeLeftoverTemporaries(path_);
    if (!QFileInfo::exists(path_)) return;
    // Anything but a regular file (a directory, a FIFO) is damaged.
    const auto bytes = readRegularFile(path_);
    if (!bytes) {
        keepDamaged_ = true;
        prompts.showBox(kDamagedFile, ShellPrompts::Icon::Warning);
        return;
    }
    const SettingsContents contents = decodeSettings(*bytes);
    if (contents.BackStyle) t.BackStyle = *contents.BackStyle;
    if (contents.TableColor) t.TableColor = *contents.TableColor;
    t.RosterCount = int(contents.Roster.size());
    std::copy(contents.Roster.begin(), contents.Roster.end(), t.Roster.begin() + 1);
    if (t.RosterCount > 0) t.PlayerName = t.Roster[1].Name;
    lastSaved_ = settingsOf(t);
    keepDamaged_ = contents.damaged;
    if (contents.damaged) prompts.showBox(kDamagedFile, ShellPrompts::Icon::Warning);
}

bool SettingsFile::saveAtClose(Table& t, ShellPrompts& prompts) {
    if (t.PlayerGames > 0 || t.ComputerGames > 0) t.StatsDirty = true;
    SettingsToWrite now = settingsOf(t);
    // The roster is saved for finished games only, not for a game begun.
    if (!t.StatsDirty) now.Roster = lastSaved_.Roster;
    if (!t.StatsDirty && now == lastSaved_) {
        unsaved_ = false;
        return true;
    }
    unsaved_ = !write(now, prompts);
    if (!unsaved_) lastSaved_ = now;
    return !unsaved_;
}

bool SettingsFile::write(const SettingsToWrite& now, ShellPrompts& prompts) {
    // A box waits for the person; the lock must not wait with it, or the
    // other windows' saves would fail meanwhile.
    bool newlyDamaged = false;
    const bool written = writeUnderLock(now, newlyDamaged);
    if (newlyDamaged) report(prompts, kDamagedFile, ShellPrompts::Icon::Warning);
    if (!written) report(prompts, kWriteFailed, ShellPrompts::Icon::None);
    return written;
}

bool SettingsFile::writeUnderLock(const SettingsToWrite& now, bool& newlyDamaged) {
    QLockFile lock(path_ + QStringLiteral(".lock"));
    // The folder may have been removed since start-up.
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()) || !lockForSave(lock)) {
        // The game is counted by the save at the close, not by a start too.
        if (keptGameEnds_) QFile::remove(keptPath_);
        return false;
    }
    if (keptGameEnds_) reached(EndingStep::Locked);
    // No window saves over a game still on its way into the file.
    if (!settleEndedGame(newlyDamaged)) return false;

    // What another window saved since this one last looked.
    const OnDisk disk = readOnDisk(path_, lastSaved_);
    noteDamage(disk.damaged, newlyDamaged);
    const auto bytes = encodeSettings(mergeSettings(disk.settings, lastSaved_, now));
    const bool unchanged = bytes && !disk.damaged && disk.bytes == bytes;
    bool handedOver = false;
    if (keptGameEnds_ && bytes && !unchanged) {
        // From here the record carries this window's changes: should this
        // save not get through, whoever saves next counts them.
        handedOver = writeGameEnding(keptPath_,
                                     {lastSaved_, now, settingsDigest(*bytes), unhistoried_});
        if (handedOver) {
            lastSaved_ = now;
            reached(EndingStep::Recorded);
        }
    }
    // From here the record carries the history's lines, or this save does.
    const std::string lines = handedOver ? std::exchange(unhistoried_, {}) : unhistoried_;
    // Not recorded: the game is counted by this save or by none, never by
    // this one and again by a start that finds it kept.
    if (keptGameEnds_ && !handedOver) QFile::remove(keptPath_);
    if (!bytes) return false;
    if (!unchanged && !replaceFile(*bytes, disk.damaged)) return false;
    if (handedOver) reached(EndingStep::Replaced);
    addToHistory(lines);
    unhistoried_.clear();
    if (handedOver) {
        reached(EndingStep::Historied);
        QFile::remove(keptPath_);
    }
    return true;
}

bool SettingsFile::settleEndedGame(bool& newlyDamaged) {
    std::optional<GameEnding> ending = readGameEnding(keptPath_);
    if (!ending) return true;
    const OnDisk disk = readOnDisk(path_, ending->before);
    if (disk.bytes && settingsDigest(*disk.bytes) == ending->digest) {
        // The save got through; the history may not have.
        addToHistory(ending->historyLines);
        reached(EndingStep::Historied);
        QFile::remove(keptPath_);
        return true;
    }
    noteDamage(disk.damaged, newlyDamaged);
    const auto bytes = encodeSettings(mergeSettings(disk.settings, ending->before, ending->after));
    if (!bytes) {
        // Not a record this program wrote (its names do not fit pl.dat):
        // kept for a look, out of the way of every later save.
        moveAside(keptPath_);
        return true;
    }
    // The record says what pl.dat will be, before it is: a kill between
    // the two must not count the game twice.
    const QByteArray digest = settingsDigest(*bytes);
    if (digest != ending->digest) {
        ending->digest = digest;
        if (!writeGameEnding(keptPath_, *ending)) return false;
    }
    reached(EndingStep::Recorded);
    if (!replaceFile(*bytes, disk.damaged)) return false;
    reached(EndingStep::Replaced);
    addToHistory(ending->historyLines);
    reached(EndingStep::Historied);
    QFile::remove(keptPath_);
    return true;
}

void SettingsFile::addToHistory(const std::string& lines) {
    if (lines.empty()) return;
    switch (::addToHistory(historyPath_, QByteArray::fromStdString(lines))) {
    case HistoryWrite::Written:
        break;
    case HistoryWrite::DamagedSetAside:
        historyNews_ = kHistoryDamaged;
        break;
    case HistoryWrite::CannotWrite:
        // Said once; pl.dat has the game all the same.
        if (!toldCannotKeepHistory_) historyNews_ = kCannotKeepHistory;
        toldCannotKeepHistory_ = true;
        break;
    }
}

void SettingsFile::tellHistory(Table& t) {
    // On the message line and standard error, as the kept game's troubles
    // are: a box would stop the game for a file the game does not need.
    const char* news = std::exchange(historyNews_, nullptr);
    if (!news) return;
    t.ui.Label2 = news;
    const QString line = QCoreApplication::applicationName() + QStringLiteral(": ") +
                         QDir::toNativeSeparators(historyPath_) + QStringLiteral(": ") +
                         QString::fromUtf8(news) + QLatin1Char('\n');
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

void SettingsFile::settleAtStart(ShellPrompts& prompts) {
    // Before pl.dat is read, so that this window's roster has the game too.
    if (!readGameEnding(keptPath_)) return;
    QLockFile lock(path_ + QStringLiteral(".lock"));
    if (!lockForSave(lock)) return;
    bool newlyDamaged = false;
    if (settleEndedGame(newlyDamaged) && newlyDamaged)
        prompts.showBox(kDamagedFile, ShellPrompts::Icon::Warning);
}

void SettingsFile::noteDamage(bool damaged, bool& newlyDamaged) {
    if (damaged && !keepDamaged_) {
        keepDamaged_ = true;
        newlyDamaged = true;
    }
}

bool SettingsFile::replaceFile(const QByteArray& bytes, bool damaged) {
    if (damaged) {
        if (!moveAside(path_)) return false;
        keepDamaged_ = false;
    }
    return replaceWhole(path_, bytes);
}

void SettingsFile::reached(EndingStep step) const {
    if (onEndingStep) onEndingStep(step);
}

void SettingsFile::report(ShellPrompts& prompts, const QString& text,
                          ShellPrompts::Icon icon) const {
    if (!toStandardError_) {
        prompts.showBox(text, icon);
        return;
    }
    const QString line = QCoreApplication::applicationName() + QStringLiteral(": ") +
                         QDir::toNativeSeparators(path_) + QStringLiteral(": ") + text +
                         QLatin1Char('\n');
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

void SettingsFile::saveWhenGameEnded(Table& t, ShellPrompts& prompts, bool keptGameEnds) {
    const int finished = t.PlayerGames + t.ComputerGames;
    const bool ended = finished > finishedGames_;
    // The counters go back to 0 for a new player; games are counted from there.
    finishedGames_ = finished;
    if (!ended) return;
    // A game played to its end, not one brought back or a roster cleared.
    if (!t.GameActive && std::max(t.PlayerScore, t.ComputerScore) > t.GameLimit)
        unhistoried_ += encodeGameLine(playedGameOf(t, opponentIsStrong && opponentIsStrong(),
                                                    QDateTime::currentDateTime()));
    keptGameEnds_ = keptGameEnds;
    saveAtClose(t, prompts);
    keptGameEnds_ = false;
    tellHistory(t);
}
