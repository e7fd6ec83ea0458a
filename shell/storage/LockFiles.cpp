#include "storage/LockFiles.h"

#include "storage/SafeFiles.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A save holds pl.dat.lock a few milliseconds; a waiting taker looks again this often.
constexpr qint64 kRetryMilliseconds = 5;

bool regularOrAbsent(const QByteArray& name) {
    struct stat status {};
    return ::lstat(name.constData(), &status) != 0 || S_ISREG(status.st_mode);
}

// The name still names the file that fd has open: nobody (an earlier
// version clearing what it took for a stale lock, a person) removed or
// replaced it between the open and the flock.
bool stillNamed(int fd, const QByteArray& name) {
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

KernelLock::KernelLock(QString path) : path_(std::move(path)) {}

KernelLock::~KernelLock() {
    release();
}

void KernelLock::release() {
    // Closing the last descriptor of the open file gives the flock up.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool KernelLock::tryTake() {
    if (held()) return true;
    unusable_ = false;
    // A file replaced in between is opened afresh, a few times at most.
    for (int attempt = 0; attempt < 8; ++attempt)
        if (takeOnce() != Attempt::Replaced) break;
    return held();
}

KernelLock::Attempt KernelLock::takeOnce() {
    const QByteArray name = QFile::encodeName(path_);
    // A FIFO would hold an open (and a device act on it), a link could lead
    // anywhere: such a file is set aside as a damaged data file is.
    if (!regularOrAbsent(name)) {
        const QString target = damagedCopyName(path_);
        if (!moveAside(path_)) {
            unusable_ = true;
            return Attempt::Failed;
        }
        setAside_ = target;
    }
    // O_NOFOLLOW and O_NONBLOCK: whatever is put in its place meanwhile is
    // neither followed nor waited for, and is found out by the look below.
    const int fd =
        ::open(name.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Another file put in its place meanwhile is set aside at the next try.
        const bool replaced = errno == ELOOP || errno == ENXIO || errno == EISDIR;
        unusable_ = !replaced;
        return replaced ? Attempt::Replaced : Attempt::Failed;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return Attempt::Replaced;
    }
    if (onStep) onStep(Step::Opened);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK || errno == EINTR;
        ::close(fd);
        unusable_ = !busy;
        return Attempt::Failed;
    }
    if (onStep) onStep(Step::Locked);
    if (!stillNamed(fd, name)) {
        ::close(fd);
        return Attempt::Replaced;
    }
    fd_ = fd;
    return Attempt::Taken;
}

bool KernelLock::take(std::chrono::milliseconds wait) {
    const QDeadlineTimer deadline(wait);
    while (!tryTake()) {
        if (unusable_ || deadline.hasExpired()) return false;
        QThread::msleep(
            static_cast<unsigned long>(std::min(kRetryMilliseconds, deadline.remainingTime())));
    }
    return true;
}
