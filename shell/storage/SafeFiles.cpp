#include "storage/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // QSaveFile syncs the file before its rename; the folder is synced
    // after it, or a power cut could undo the rename.
    QSaveFile file(path);
    const qint64 size = bytes.size();
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size &&
           file.flush() && file.size() == size && file.commit() &&
           syncFolderOf(QFileInfo(path).canonicalFilePath());
}

bool syncFolderOf(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool createWhole(const QString& path, QByteArrayView bytes) {
    // A file with no name until it is whole and synced: a kill leaves
    // nothing behind, and the link that names it is the one step to undo.
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) return !nameTaken(path) && replaceWhole(path, bytes);
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, at, std::size_t(left));
        if (put <= 0 && errno != EINTR) break;
        if (put > 0) at += put, left -= put;
    }
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    const QByteArray name = QFile::encodeName(path);
    const bool linked =
        left == 0 && ::fsync(fd) == 0 &&
        (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0 ||
         ::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0);
    ::close(fd);
    return linked && syncFolderOf(path);
}

bool removeDurably(const QString& path) {
    if (!nameTaken(path)) return true;
    return QFile::remove(path) && syncFolderOf(path);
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
        if (QFile::rename(path, target)) return syncFolderOf(path);
        if (!nameTaken(target)) return false;
    }
    return false;
}
