#include "SettingsFile.h"

#include "SettingsCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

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

} // namespace

void loadSettingsAtStart(Table& t, ShellPrompts& prompts, const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return;
    // A directory opens for reading on Linux and reads as nothing.
    const auto bytes = info.isDir() ? std::nullopt : readWhole(path);
    if (!bytes) {
        prompts.showBox(kDamagedFile, ShellPrompts::Icon::Warning);
        return;
    }
    const SettingsContents contents = decodeSettings(*bytes);
    if (contents.BackStyle) t.BackStyle = *contents.BackStyle;
    if (contents.TableColor) t.TableColor = *contents.TableColor;
    t.RosterCount = int(contents.Roster.size());
    std::copy(contents.Roster.begin(), contents.Roster.end(), t.Roster.begin() + 1);
    if (t.RosterCount > 0) t.PlayerName = t.Roster[1].Name;
    if (contents.damaged) prompts.showBox(kDamagedFile, ShellPrompts::Icon::Warning);
}

void saveSettingsAtClose(Table& t, ShellPrompts& prompts, const QString& path) {
    if (t.PlayerGames > 0 || t.ComputerGames > 0) t.StatsDirty = true;
    if (!t.StatsDirty) return;

    SettingsToWrite settings;
    settings.BackStyle = t.BackStyle;
    settings.TableColor = t.TableColor;
    const int count = std::clamp(t.RosterCount, 0, kRosterCapacity);
    settings.Roster.assign(t.Roster.begin() + 1, t.Roster.begin() + 1 + count);
    const auto bytes = encodeSettings(settings);

    // The new contents go to a file of their own and replace pl.dat in one
    // rename, so a failure on the way leaves the previous file whole.
    // commit() alone has been seen to succeed after a short write (a full
    // disk, a file size limit), so the bytes are checked before the rename.
    QSaveFile file(path);
    const bool written = bytes && file.open(QIODevice::WriteOnly) &&
                         file.write(*bytes) == bytes->size() && file.flush() &&
                         file.size() == bytes->size() && file.commit();
    if (!written) prompts.showBox(kWriteFailed, ShellPrompts::Icon::None);
}
