/*
 * Turns the chosen folder into the path of the settings file, or into an error sentence with an
 * empty path. A given or per-user folder is checked, created if missing and tested for write
 * permission. The current directory is taken as it is, without any test.
 */
#include "app/DataFolder.h"

#include "storage/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace {

// Creating pl.dat needs write and search permission on the folder; the
// check asks the system, so a read-only file system counts even for root.
bool canCreateFilesIn(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

// The order matters: a plain file in the way gets its own message before mkpath() is tried, and
// the permission test comes last because it needs a folder that exists.
DataFolder use(const QString& folder) {
    const QFileInfo info(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    if (info.exists() && !info.isDir())
        return {{},
                QStringLiteral("Ο φάκελος στατιστικών «%1» δεν μπορεί να χρησιμοποιηθεί: "
                               "είναι αρχείο, όχι φάκελος.")
                    .arg(shown)};
    if (!info.exists() && !QDir().mkpath(folder))
        return {
            {},
            QStringLiteral("Ο φάκελος στατιστικών «%1» δεν μπορεί να δημιουργηθεί.").arg(shown)};
    if (!canCreateFilesIn(folder))
        return {
            {},
            QStringLiteral("Δεν επιτρέπεται η εγγραφή στον φάκελο στατιστικών «%1».").arg(shown)};
    return {QDir(folder).filePath(QString::fromLatin1(kSettingsFileName)), {}};
}

} // namespace

DataFolder prepareDataFolder(const CommandLine& commandLine) {
    switch (commandLine.folder) {
    case CommandLine::Folder::Current:
        break;
    case CommandLine::Folder::Given:
        return use(commandLine.givenFolder);
    case CommandLine::Folder::PerUser: {
        // Qt builds this path from the application's names, so those must be set beforehand.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (folder.isEmpty()) return {{}, QStringLiteral("Δεν βρέθηκε φάκελος δεδομένων χρήστη.")};
        return use(folder);
    }
    }
    // A bare name is relative: it is resolved against the directory that is current when the file
    // is opened.
    return {QString::fromLatin1(kSettingsFileName), {}};
}
