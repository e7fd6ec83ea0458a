#include "SettingsFile.h"

#include "LockFiles.h"
#include "SafeFiles.h"
#include "SettingsFileMerge.h"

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

SettingsToWrite settingsOf(const Table& t) {
    SettingsToWrite settings;
    settings.BackStyle = t.BackStyle;
    settings.TableColor = t.TableColor;
    const int count = std::clamp(t.RosterCount, 0, kRosterCapacity);
    settings.Roster.assign(t.Roster.begin() + 1, t.Roster.begin() + 1 + count);
    return settings;
}

} // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

void SettingsFile::load(Table& t, ShellPrompts& prompts) {
    lastSaved_ = settingsOf(t);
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
    // The folder may have been removed since start-up.
    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) return false;
    QLockFile lock(path_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMilliseconds);
    if (!takeLock(lock, std::chrono::milliseconds(kLockWaitMilliseconds))) return false;

    // What another window saved since this one last looked. A file that is
    // gone, or cannot be read whole, is taken to be as this window last saw
    // it; a damaged one is kept aside, not overwritten.
    SettingsToWrite onDisk = lastSaved_;
    std::optional<QByteArray> diskBytes;
    bool damaged = false;
    if (nameTaken(path_)) {
        diskBytes = readRegularFile(path_);
        const SettingsContents contents =
            diskBytes ? decodeSettings(*diskBytes) : SettingsContents{};
        damaged = !diskBytes || contents.damaged;
        if (!damaged) {
            const SettingsToWrite defaults;
            onDisk.BackStyle = contents.BackStyle.value_or(defaults.BackStyle);
            onDisk.TableColor = contents.TableColor.value_or(defaults.TableColor);
            onDisk.Roster = contents.Roster;
        }
    }
    if (damaged && !keepDamaged_) {
        keepDamaged_ = true;
        newlyDamaged = true;
    }
    const auto bytes = encodeSettings(mergeSettings(onDisk, lastSaved_, now));
    if (!bytes) return false;
    if (!damaged && diskBytes == bytes) return true;
    if (damaged) {
        if (!moveAside(path_)) return false;
        keepDamaged_ = false;
    }
    return replaceWhole(path_, *bytes);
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

void SettingsFile::saveWhenGameEnded(Table& t, ShellPrompts& prompts) {
    const int finished = t.PlayerGames + t.ComputerGames;
    const bool ended = finished > finishedGames_;
    // The counters go back to 0 for a new player; games are counted from there.
    finishedGames_ = finished;
    if (ended) saveAtClose(t, prompts);
}
