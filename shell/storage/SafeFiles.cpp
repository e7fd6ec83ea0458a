#include "storage/SafeFiles.h"

#include "storage/LockFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// QSaveFile names its temporary file path + "." + six letters, each drawn
// from A-Z and a-z. A name that a person gives a copy ("pl.dat.backup",
// "pl.dat.BACKUP", "pl.dat.Before") is a word in one case, or a capital and
// small letters: such names are left alone, though 3 in 64 of the
// temporary files are named so too.
bool temporaryName(const QString& name, const QString& base) {
    if (name.size() != base.size() + 7 || !name.startsWith(base + QLatin1Char('.'))) return false;
    const QStringView letters = QStringView(name).sliced(base.size() + 1);
    int capitals = 0;
    for (const QChar c : letters) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            ++capitals;
        else if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return false;
    }
    const bool word = capitals == 0 || capitals == int(letters.size()) ||
                      (capitals == 1 && letters.front().isUpper());
    return !word;
}

// This user's regular files (no links) named as replaceWhole(path) names
// its temporary files.
QFileInfoList leftovers(const QString& path) {
    const QFileInfo file(path);
    const QString base = file.fileName();
    QFileInfoList found;
    const QFileInfoList candidates = file.absoluteDir().entryInfoList(
        {base + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : candidates)
        if (temporaryName(entry.fileName(), base) && entry.isFile() && !entry.isSymLink() &&
            entry.ownerId() == ::geteuid())
            found << entry;
    return found;
}

} // namespace

std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit) {
    // The type is looked at before opening (a device may act on an open),
    // and the file opened is looked at again, in case another took its name
    // in between; O_NONBLOCK keeps that open from waiting on a FIFO.
    if (!QFileInfo(path).isFile()) return std::nullopt;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > limit)
        return std::nullopt;
    QByteArray bytes =
        limit == std::numeric_limits<qint64>::max() ? file.readAll() : file.read(limit + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > limit) return std::nullopt;
    return bytes;
}

bool replaceWhole(const QString& path, QByteArrayView bytes) {
    // commit() alone has been seen to succeed after a short write (a full
    // disk, a file size limit), so the bytes are checked before the rename.
    QSaveFile file(path);
    const qint64 size = bytes.size();
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size &&
           file.flush() && file.size() == size && file.commit();
}

bool nameTaken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString damagedCopyName(const QString& path) {
    const QString base = path + QStringLiteral(".damaged");
    if (!nameTaken(base)) return base;
    for (int n = 1;; ++n) {
        const QString numbered = base + QLatin1Char('.') + QString::number(n);
        if (!nameTaken(numbered)) return numbered;
    }
}

bool moveAside(const QString& path) {
    // Qt renames without replacing, so two programs moving damaged files at
    // once cannot lose one of them.
    if (!nameTaken(path)) return true;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString target = damagedCopyName(path);
        if (QFile::rename(path, target)) return true;
        if (!nameTaken(target)) return false;
    }
    return false;
}

void removeLeftoverTemporaries(const QString& path) {
    if (leftovers(path).isEmpty()) return;
    QLockFile lock(path + QStringLiteral(".lock"));
    // A holder on another machine is never taken for gone here.
    lock.setStaleLockTime(0);
    if (!takeLock(lock)) return;
    // Looked for again under the lock: a file seen before it may have been
    // a living window's, renamed into place since.
    for (const QFileInfo& entry : leftovers(path))
        QFile::remove(entry.filePath());
}
