// Taking a lock that the kernel keeps: free whatever a holder left behind,
// never taken while another holds it, and no lock file removed or judged.
#include "LeftFiles.h"
#include "storage/LockFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

struct LeftLock {
    const char* what;
    QByteArray lock;
    std::chrono::seconds age;
};

TEST(LockFiles, WhatAHolderLeftIsTakenAtOnceAndLeftAsItIs) {
    const QByteArray ended = lockContentsFor(endedProcess());
    ASSERT_FALSE(ended.isEmpty());
    QByteArrayList elsewhere = ended.split('\n');
    elsewhere[2] = "another-machine";
    elsewhere[3] = "0123456789abcdef0123456789abcdef";
    // A process number that is alive, but is not this program's: a reused
    // one, or another namespace's.
    QByteArrayList living = ended.split('\n');
    living[0] = "1";
    const LeftLock cases[] = {
        {"empty, left by a kill", "", 60s},
        {"empty, just made", "", 0s},
        {"cut short", "12", 60s},
        {"naming a process that has ended", ended, 0s},
        {"naming a living process that holds no lock", living.join('\n'), 0s},
        {"of another machine, far in the future", elsewhere.join('\n'), -3600s},
    };
    for (const LeftLock& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("liorka-game.dat.lock"));
        putFile(path, c.lock, c.age);
        KernelLock lock(path);
        EXPECT_TRUE(lock.tryTake());
        EXPECT_TRUE(lock.held());
        EXPECT_EQ(fileBytes(path), c.lock);
        lock.release();
        EXPECT_EQ(fileBytes(path), c.lock) << "a lock file is never removed";
    }
}

TEST(LockFiles, AHolderIsWaitedForAndNeverTakenFromWhateverItIs) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pl.dat.lock"));
    // An earlier version's window (Qt's lock file, with its flock) and this
    // version's.
    for (const bool earlierVersion : {true, false}) {
        SCOPED_TRACE(earlierVersion ? "an earlier version's window" : "this version's");
        QLockFile earlier(path);
        KernelLock current(path);
        if (earlierVersion)
            ASSERT_TRUE(earlier.tryLock(0));
        else
            ASSERT_TRUE(current.tryTake());
        const QByteArray held = fileBytes(path);
        // Old enough for any age rule: only the holder's flock keeps it.
        makeOlder(path, 3600s);
        KernelLock other(path);
        EXPECT_FALSE(other.take(100ms));
        EXPECT_FALSE(other.unusable());
        EXPECT_EQ(fileBytes(path), held);
        earlier.unlock();
        current.release();
        EXPECT_TRUE(other.tryTake());
    }
}

TEST(LockFiles, ALockFileReplacedWhileBeingTakenIsNotHeldTwice) {
    // Between this taker's open and its flock, the file is removed and made
    // afresh by another, who takes it: the flock on the old file is no lock.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pl.dat.lock"));
    KernelLock other(path);
    KernelLock late(path);
    bool replaced = false;
    late.onStep = [&](KernelLock::Step step) {
        if (step != KernelLock::Step::Opened || replaced) return;
        replaced = true;
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(other.tryTake());
    };
    EXPECT_FALSE(late.tryTake());
    EXPECT_TRUE(replaced);
    EXPECT_TRUE(other.held());
    other.release();
    EXPECT_TRUE(late.tryTake());
}

TEST(LockFiles, WhatIsNoRegularFileIsSetAsideUnreadAndTheLockMade) {
    const std::pair<const char*, std::function<bool(const QString&)>> kinds[] = {
        {"a FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p), 0600) == 0; }},
        {"a folder", [](const QString& p) { return QDir().mkdir(p); }},
        {"a link to a FIFO",
         [](const QString& p) {
             return ::mkfifo(QFile::encodeName(p + ".fifo"), 0600) == 0 &&
                    QFile::link(p + ".fifo", p);
         }},
    };
    for (const auto& [what, make] : kinds) {
        SCOPED_TRACE(what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pl.dat.lock"));
        ASSERT_TRUE(make(path));
        FifoWatch watch(QFileInfo(path).isSymLink() ? path + ".fifo" : path);
        KernelLock lock(path);
        EXPECT_TRUE(lock.take(200ms));
        EXPECT_FALSE(watch.opened());
        EXPECT_EQ(lock.setAside(), path + ".damaged");
        EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        EXPECT_TRUE(QFileInfo::exists(path + ".damaged") ||
                    QFileInfo(path + ".damaged").isSymLink());
    }
}

} // namespace
