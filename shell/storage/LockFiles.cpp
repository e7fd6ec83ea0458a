#include "storage/LockFiles.h"

#include <QByteArrayList>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A save holds pl.dat.lock a few milliseconds; a waiting window looks again this often.
constexpr qint64 kRetryMilliseconds = 20;
// A lock file holds a process number and three names; anything longer is no lock of Qt's.
constexpr std::size_t kLongestLockFile = 4096;

struct LockFileContents {
    QByteArray text;
    std::chrono::milliseconds age{};
};

// The lock file's contents and age, when it is a regular file (not a link,
// FIFO or anything else that no QLockFile makes).
std::optional<LockFileContents> readLockFile(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    char buffer[kLongestLockFile];
    ssize_t got = -1;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (got < 0) return std::nullopt;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto age = std::chrono::seconds(now.tv_sec - status.st_mtim.tv_sec) +
                     std::chrono::nanoseconds(now.tv_nsec - status.st_mtim.tv_nsec);
    return LockFileContents{QByteArray(buffer, got),
                            std::chrono::duration_cast<std::chrono::milliseconds>(age)};
}

// Whoever made the lock file at path is gone, so that it can be cleared.
bool holderGone(const QString& path) {
    const auto contents = readLockFile(path);
    if (!contents) return false;
    // QLockFile writes: the process number, the program, the machine's name,
    // and in Qt 6 the machine's and the boot's identities, a line each.
    const QByteArrayList lines = contents->text.split('\n');
    bool numbered = false;
    const qint64 pid = lines.value(0).toLongLong(&numbered);
    if (!numbered || pid <= 0 || lines.size() < 4) {
        // Empty, or cut short: a holder killed before it wrote its name, or
        // one writing it now. Either clock may be off (a shared folder): an
        // age far in the future counts as old, too.
        const auto age = contents->age;
        return age >= kLockCreationGrace || age <= -kLockCreationGrace;
    }
    const QByteArray host = lines.value(2), hostId = lines.value(3), bootId = lines.value(4);
    const bool sameHost = hostId.isEmpty()
                              ? host.isEmpty() || host == QSysInfo::machineHostName().toUtf8()
                              : hostId == QSysInfo::machineUniqueId();
    // Another machine's process cannot be asked: the lock's stale time decides.
    if (!sameHost) return false;
    if (!bootId.isEmpty() && bootId != QSysInfo::bootUniqueId()) return true;
    return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

bool regularOrAbsent(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode);
}

// QLockFile reads a lock file it finds, and the .rmlock beside it, to see
// whether their holders live: a FIFO in their place (or a link to one)
// would hold the window there for ever.
bool tryLockNow(QLockFile& lock) {
    return regularOrAbsent(lock.fileName()) &&
           regularOrAbsent(lock.fileName() + QStringLiteral(".rmlock")) && lock.tryLock(0);
}

bool takeNow(QLockFile& lock) {
    if (tryLockNow(lock)) return true;
    if (lock.error() != QLockFile::LockFailedError) return false;
    // Given up between the two looks.
    const QFileInfo file(lock.fileName());
    if (!file.exists() && !file.isSymLink()) return tryLockNow(lock);
    if (!holderGone(lock.fileName())) return false;
    // Two windows that both found the holder gone must not both clear the
    // file: the later would remove the lock the earlier has just taken. The
    // clearing is done under a second lock, the one Qt's own takes, which a
    // window killed while clearing may have left as well.
    QLockFile clearing(lock.fileName() + QStringLiteral(".rmlock"));
    if (!tryLockNow(clearing)) {
        if (clearing.error() != QLockFile::LockFailedError || !holderGone(clearing.fileName()))
            return false;
        clearing.removeStaleLockFile();
        if (!tryLockNow(clearing)) return false;
    }
    // Looked at again now that nobody else clears it: another window may
    // have cleared and taken it meanwhile. Clearing takes the holder's flock
    // first, so a living holder's file is never removed.
    if (holderGone(lock.fileName())) lock.removeStaleLockFile();
    return tryLockNow(lock);
}

} // namespace

bool takeLock(QLockFile& lock, std::chrono::milliseconds wait) {
    const QDeadlineTimer deadline(wait);
    while (true) {
        if (takeNow(lock)) return true;
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired()) return false;
        QThread::msleep(
            static_cast<unsigned long>(std::min(kRetryMilliseconds, deadline.remainingTime())));
    }
}
