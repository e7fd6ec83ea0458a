#pragma once
// The locks beside the files the program keeps (pl.dat.lock and
// liorka-game.dat.lock): a flock the kernel holds for this window and gives
// up when the window ends, however it ends. The lock files are made once and
// never removed, so nothing is judged from a file's contents or age: there is
// no stale lock to clear, and no clearing that could remove another's lock.
// A lock file left by an earlier version (a process number inside) is used
// as it is.
#include <QString>
#include <chrono>
#include <functional>

class KernelLock {
public:
    explicit KernelLock(QString path);
    ~KernelLock();
    KernelLock(const KernelLock&) = delete;
    KernelLock& operator=(const KernelLock&) = delete;

    const QString& path() const { return path_; }
    bool held() const { return fd_ >= 0; }

    // Takes the lock if nobody holds it, without waiting.
    bool tryTake();
    // Tries again until wait has passed; for the instants when there is no
    // window to freeze yet (the start) or the holder is known to be brief.
    bool take(std::chrono::milliseconds wait);
    void release();

    // The last try failed for want of a lock file here (a folder that cannot
    // be written), not because another holds it.
    bool unusable() const { return unusable_; }
    // Something not a regular file stood in the lock file's place and was
    // moved aside (to this name) so that the lock could be made.
    const QString& setAside() const { return setAside_; }

    // The instants between the steps of taking the lock, for tests that
    // hold a taker there, as a slow or preempted process would be held.
    enum class Step { Opened, Locked };
    std::function<void(Step)> onStep;

private:
    enum class Attempt { Taken, Failed, Replaced };
    Attempt takeOnce();

    QString path_;
    int fd_ = -1;
    bool unusable_ = false;
    QString setAside_;
};
