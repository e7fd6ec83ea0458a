#include "SettingsFile.h"

#include "SettingsCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <utility>

namespace {

const QString kDamagedFile = QStringLiteral("Λάθος στο αρχείο στατιστικών.");
const QString kWriteFailed = QStringLiteral("Error writing file 'pl.dat'.");

std::optional<QByteArray> readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

bool exists(const QString& path) {
    // A dangling link is still a name that the rename would take.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Never replaces an existing file: Qt renames without replacing, so two
// programs moving damaged files at once cannot lose one of them.
bool moveAside(const QString& path) {
    if (!exists(path)) return true;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString target = SettingsFile::damagedCopyName(path);
        if (QFile::rename(path, target)) return true;
        if (!exists(target)) return false;
    }
    return false;
}

} // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

QString SettingsFile::damagedCopyName(const QString& path) {
    const QString base = path + QStringLiteral(".damaged");
    if (!exists(base)) return base;
    for (int n = 1;; ++n) {
        const QString numbered = base + QLatin1Char('.') + QString::number(n);
        if (!exists(numbered)) return numbered;
    }
}

void SettingsFile::load(Table& t, ShellPrompts& prompts) {
    const QFileInfo info(path_);
    if (!info.exists()) return;
    // A directory opens for reading on Linux and reads as nothing.
    const auto bytes = info.isDir() ? std::nullopt : readWhole(path_);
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
    keepDamaged_ = contents.damaged;
    if (contents.damaged) prompts.showBox(kDamagedFile, ShellPrompts::Icon::Warning);
}

void SettingsFile::saveAtClose(Table& t, ShellPrompts& prompts) {
    if (t.PlayerGames > 0 || t.ComputerGames > 0) t.StatsDirty = true;
    if (!t.StatsDirty) return;

    SettingsToWrite settings;
    settings.BackStyle = t.BackStyle;
    settings.TableColor = t.TableColor;
    const int count = std::clamp(t.RosterCount, 0, kRosterCapacity);
    settings.Roster.assign(t.Roster.begin() + 1, t.Roster.begin() + 1 + count);
    const auto bytes = encodeSettings(settings);

    // A file that could not be read whole is moved aside first; if it
    // cannot be, it is not replaced either.
    if (keepDamaged_) {
        if (!moveAside(path_)) {
            prompts.showBox(kWriteFailed, ShellPrompts::Icon::None);
            return;
        }
        keepDamaged_ = false;
    }
    // The new contents go to a file of their own and replace pl.dat in one
    // rename, so a failure on the way leaves the previous file whole.
    // commit() alone has been seen to succeed after a short write (a full
    // disk, a file size limit), so the bytes are checked before the rename.
    QSaveFile file(path_);
    const bool written = bytes && file.open(QIODevice::WriteOnly) &&
                         file.write(*bytes) == bytes->size() && file.flush() &&
                         file.size() == bytes->size() && file.commit();
    if (!written) prompts.showBox(kWriteFailed, ShellPrompts::Icon::None);
}

void SettingsFile::saveWhenGameEnded(Table& t, ShellPrompts& prompts) {
    const int finished = t.PlayerGames + t.ComputerGames;
    const bool ended = finished > finishedGames_;
    // The counters go back to 0 for a new player; games are counted from there.
    finishedGames_ = finished;
    if (ended) saveAtClose(t, prompts);
}
