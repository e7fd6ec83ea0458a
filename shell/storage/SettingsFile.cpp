#include "storage/SettingsFile.h"

#include "storage/GameEnding.h"
#include "storage/GameHistory.h"
#include "storage/KeptGame.h"
#include "storage/LeftoverFiles.h"
#include "storage/LockFiles.h"
#include "storage/SafeFiles.h"
#include "storage/SettingsFileMerge.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

const QString kDamagedFile = QStringLiteral("Λάθος στο αρχείο στατιστικών.");
const QString kWriteFailed = QStringLiteral("Error writing file 'pl.dat'.");

const QString kHandedOver = QStringLiteral(
    "Άλλο παράθυρο κρατά το αρχείο στατιστικών· τα στατιστικά φυλάχτηκαν δίπλα του και θα "
    "γραφτούν σε αυτό μόλις ελευθερωθεί.");

// Another window holds the lock only while it saves, a few milliseconds.
// One that holds it longer is stopped or stuck: the save is handed over
// rather than wait for it with the window frozen.
constexpr std::chrono::milliseconds kLockWait{250};
// At the start no window is up yet to freeze.
constexpr std::chrono::milliseconds kStartLockWait{1000};
// How often a window whose save was handed over looks whether the lock is free.
constexpr int kRetryMilliseconds = 100;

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

SettingsFile::~SettingsFile() = default;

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
    bool newlyDamaged = false, handedOver = false;
    const bool written = writeUnderLock(now, newlyDamaged, handedOver);
    if (!setAsideTold_.first.isEmpty()) {
        report(prompts,
               QStringLiteral("Το «%1» δεν ήταν κανονικό αρχείο και μπήκε στην άκρη ως «%2».")
                   .arg(QDir::toNativeSeparators(setAsideTold_.first),
                        QDir::toNativeSeparators(setAsideTold_.second)),
               ShellPrompts::Icon::Warning);
        setAsideTold_ = {};
    }
    if (newlyDamaged) report(prompts, kDamagedFile, ShellPrompts::Icon::Warning);
    if (handedOver && !waiting()) report(prompts, kHandedOver, ShellPrompts::Icon::Information);
    if (handedOver) settleLater();
    if (!written) report(prompts, kWriteFailed, ShellPrompts::Icon::None);
    return written;
}

bool SettingsFile::takeLock(KernelLock& lock, std::chrono::milliseconds wait) {
    const bool taken = lock.take(wait);
    if (!lock.setAside().isEmpty()) setAsideTold_ = {lock.path(), lock.setAside()};
    return taken;
}

bool SettingsFile::writeUnderLock(const SettingsToWrite& now, bool& newlyDamaged,
                                  bool& handedOver) {
    // The folder may have been removed since start-up.
    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) {
        // The game is counted by the save at the close, not by a start too.
        if (keptGameEnds_) removeDurably(keptPath_);
        return false;
    }
    const SettingsToWrite before = lastSaved_;
    const std::string unhistoried = unhistoried_;
    // A game whose window keeps none has nothing on disk yet: it gets a
    // record of its own before the lock is asked for, so that from here a
    // kill at any instant counts it once.
    QString ownRecord;
    if (gameEnds_ && !keptGameEnds_) {
        ownRecord = newEndingPath(path_);
        if (writeNewGameEnding(ownRecord, {lastSaved_, now, {}, unhistoried_})) {
            lastSaved_ = now;
            unhistoried_.clear();
            reached(EndingStep::Recorded);
        } else {
            ownRecord.clear();
        }
    }
    KernelLock lock(path_ + QStringLiteral(".lock"));
    if (!takeLock(lock, kLockWait)) {
        if (lock.unusable()) {
            // No window can save here: the record would wait for ever. The
            // changes stay with this window, for the save at the close.
            if (!ownRecord.isEmpty() && removeDurably(ownRecord)) {
                lastSaved_ = before;
                unhistoried_ = unhistoried;
            }
            if (keptGameEnds_) removeDurably(keptPath_);
            return false;
        }
        // Another window holds the lock and does not give it up: the
        // changes wait on disk for whoever takes it next, this window too.
        if (ownRecord.isEmpty() && (!(lastSaved_ == now) || !unhistoried_.empty())) {
            const GameEnding pending{lastSaved_, now, {}, unhistoried_};
            const bool kept = keptGameEnds_ ? writeGameEnding(keptPath_, pending)
                                            : writeNewGameEnding(newEndingPath(path_), pending);
            if (kept) {
                lastSaved_ = now;
                unhistoried_.clear();
                reached(EndingStep::Recorded);
                handedOver = true;
            } else if (keptGameEnds_) {
                removeDurably(keptPath_);
            }
            return kept;
        }
        handedOver = !ownRecord.isEmpty();
        return true;
    }
    if (gameEnds_) reached(EndingStep::Locked);
    // No window saves over a game still on its way into the file; this
    // window's own record is counted here too.
    if (!settleEndedGames(newlyDamaged)) return false;
    if (!ownRecord.isEmpty()) return true;

    // What another window saved since this one last looked.
    const OnDisk disk = readOnDisk(path_, lastSaved_);
    noteDamage(disk.damaged, newlyDamaged);
    const auto bytes = encodeSettings(mergeSettings(disk.settings, lastSaved_, now));
    const bool unchanged = bytes && !disk.damaged && disk.bytes == bytes;
    bool recorded = false;
    if (keptGameEnds_ && bytes && !unchanged) {
        // From here the record carries this window's changes: should this
        // save not get through, whoever saves next counts them.
        recorded =
            writeGameEnding(keptPath_, {lastSaved_, now, settingsDigest(*bytes), unhistoried_});
        if (recorded) {
            lastSaved_ = now;
            reached(EndingStep::Recorded);
        }
    }
    // From here the record carries the history's lines, or this save does.
    const std::string lines = recorded ? std::exchange(unhistoried_, {}) : unhistoried_;
    // Not recorded: the game is counted by this save or by none, never by
    // this one and again by a start that finds it kept.
    if (keptGameEnds_ && !recorded) removeDurably(keptPath_);
    if (!bytes) return false;
    if (!unchanged && !replaceFile(*bytes, disk.damaged)) return false;
    if (recorded) reached(EndingStep::Replaced);
    addToHistory(lines);
    unhistoried_.clear();
    if (recorded) {
        reached(EndingStep::Historied);
        removeDurably(keptPath_);
    }
    return true;
}

bool SettingsFile::settleEndedGames(bool& newlyDamaged) {
    for (const QString& record : endingsBeside(path_, keptPath_))
        if (!settleEndedGame(record, newlyDamaged)) return false;
    return true;
}

bool SettingsFile::settleEndedGame(const QString& record, bool& newlyDamaged) {
    std::optional<GameEnding> ending = readGameEnding(record);
    if (!ending) {
        // A window's own record that cannot be read is no record of ours:
        // kept for a look, out of the way. The kept game may be a game in
        // progress, and is the kept game's own business.
        if (record != keptPath_) moveAside(record);
        return true;
    }
    const OnDisk disk = readOnDisk(path_, ending->before);
    if (disk.bytes && settingsDigest(*disk.bytes) == ending->digest) {
        // The save got through; the history may not have.
        addToHistory(ending->historyLines);
        reached(EndingStep::Historied);
        return removeDurably(record);
    }
    noteDamage(disk.damaged, newlyDamaged);
    const auto bytes = encodeSettings(mergeSettings(disk.settings, ending->before, ending->after));
    if (!bytes) {
        // Not a record this program wrote (its names do not fit pl.dat):
        // kept for a look, out of the way of every later save.
        moveAside(record);
        return true;
    }
    // The record says what pl.dat will be, before it is: a kill between
    // the two must not count the game twice. The folder is synced after
    // each step, so that a power cut cannot keep a later step and undo an
    // earlier one.
    const QByteArray digest = settingsDigest(*bytes);
    if (digest != ending->digest) {
        ending->digest = digest;
        if (!writeGameEnding(record, *ending)) return false;
    }
    reached(EndingStep::Recorded);
    if (!replaceFile(*bytes, disk.damaged)) return false;
    reached(EndingStep::Replaced);
    addToHistory(ending->historyLines);
    reached(EndingStep::Historied);
    return removeDurably(record);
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
    // Before pl.dat is read, so that this window's roster has the games too.
    if (endingsBeside(path_, keptPath_).isEmpty()) return;
    KernelLock lock(path_ + QStringLiteral(".lock"));
    if (!takeLock(lock, kStartLockWait)) {
        if (!lock.unusable()) settleLater();
        return;
    }
    bool newlyDamaged = false;
    if (settleEndedGames(newlyDamaged) && newlyDamaged)
        prompts.showBox(kDamagedFile, ShellPrompts::Icon::Warning);
}

bool SettingsFile::waiting() const {
    return retry_ && retry_->isActive();
}

void SettingsFile::settleLater() {
    if (!retry_) {
        retry_ = std::make_unique<QTimer>();
        retry_->setInterval(kRetryMilliseconds);
        QObject::connect(retry_.get(), &QTimer::timeout, [this] {
            // Looked at without waiting, with the window running meanwhile.
            KernelLock lock(path_ + QStringLiteral(".lock"));
            if (!lock.tryTake()) {
                if (lock.unusable()) retry_->stop();
                return;
            }
            // Once: what does not get through now waits for the next save or
            // start. Damage found here is told by the next save.
            bool newlyDamaged = false;
            settleEndedGames(newlyDamaged);
            retry_->stop();
        });
    }
    retry_->start();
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
        unhistoried_ += encodeGameLine(
            playedGameOf(t, opponentIsStrong && opponentIsStrong(), QDateTime::currentDateTime()));
    keptGameEnds_ = keptGameEnds;
    gameEnds_ = true;
    saveAtClose(t, prompts);
    keptGameEnds_ = gameEnds_ = false;
    tellHistory(t);
}
