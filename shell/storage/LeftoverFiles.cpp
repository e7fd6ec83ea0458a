#include "storage/LeftoverFiles.h"

#include "storage/LockFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <unistd.h>

namespace {

// QSaveFile names its temporary file path + "." + six letters, each drawn
// from A-Z and a-z. Every such name is one: a person's copy named so
// ("pl.dat.backup") goes too: it cannot be told from a kill's leftover.
bool temporaryName(const QString& name, const QString& base) {
    if (name.size() != base.size() + 7 || !name.startsWith(base + QLatin1Char('.'))) return false;
    const QStringView letters = QStringView(name).sliced(base.size() + 1);
    return std::all_of(letters.begin(), letters.end(), [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    });
}

// This user's regular files (no links) named as replaceWhole(path) names
// its temporary files.
QFileInfoList leftovers(const QString& path) {
    const QFileInfo file(path);
    const QString base = file.fileName();
    QFileInfoList found;
    // No wildcard filter: QDir would compile it into a regular expression at
    // each start, and temporaryName() says the same for less.
    const QFileInfoList candidates =
        file.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : candidates)
        if (temporaryName(entry.fileName(), base) && entry.isFile() && !entry.isSymLink() &&
            entry.ownerId() == ::geteuid())
            found << entry;
    return found;
}

} // namespace

void removeLeftoverTemporaries(const QString& path) {
    if (leftovers(path).isEmpty()) return;
    KernelLock lock(path + QStringLiteral(".lock"));
    if (!lock.tryTake()) return;
    // Looked for again under the lock: a file seen before it may have been
    // a living window's, renamed into place since.
    for (const QFileInfo& entry : leftovers(path))
        QFile::remove(entry.filePath());
}
