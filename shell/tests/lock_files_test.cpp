// Taking a lock that another left: at once when its holder is gone, never
// while a holder may be alive.
#include "LeftFiles.h"
#include "storage/LockFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

struct LeftLock {
    const char* what;
    QByteArray lock;
    std::chrono::seconds age;
    QByteArray clearing; // the .rmlock beside it; null: none
    bool takenAtOnce;
};

TEST(LockFiles, ALockWhoseHolderIsGoneIsTakenOverAtOnceAndNoOtherIs) {
    const QByteArray ended = lockContentsFor(endedProcess());
    ASSERT_FALSE(ended.isEmpty());
    QByteArrayList elsewhere = ended.split('\n');
    elsewhere[2] = "another-machine";
    elsewhere[3] = "0123456789abcdef0123456789abcdef";
    const LeftLock cases[] = {
        {"empty, left by a kill", "", 60s, {}, true},
        {"empty, a moment old", "", 2s, {}, true},
        {"cut short", "12", 60s, {}, true},
        {"naming a process that has ended", ended, 0s, {}, true},
        {"naming one that has ended, an empty .rmlock beside", ended, 0s, "", true},
        {"empty, an empty .rmlock beside", "", 60s, "", true},
        {"empty, a .rmlock of one that has ended beside", "", 60s, ended, true},
        // Perhaps a living holder between creating the file and writing to it.
        {"empty, just made", "", 0s, {}, false},
        {"of another machine", elsewhere.join('\n'), 3600s, {}, false},
    };
    for (const LeftLock& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("liorka-game.dat.lock"));
        putFile(path, c.lock, c.age);
        // Younger than the 30 s after which Qt would clear it itself.
        if (!c.clearing.isNull()) putFile(path + ".rmlock", c.clearing, 5s);
        std::optional<KeepsFresh> fresh;
        if (c.age == 0s) fresh.emplace(path);
        QLockFile lock(path);
        lock.setStaleLockTime(0);
        EXPECT_EQ(takeLock(lock), c.takenAtOnce);
        fresh.reset();
        EXPECT_EQ(lock.isLocked(), c.takenAtOnce);
        if (c.takenAtOnce) {
            qint64 pid = 0;
            EXPECT_TRUE(lock.getLockInfo(&pid, nullptr, nullptr));
            EXPECT_EQ(pid, QCoreApplication::applicationPid());
            EXPECT_FALSE(QFile::exists(path + ".rmlock"));
        } else {
            EXPECT_EQ(fileBytes(path), c.lock);
        }
    }
}

TEST(LockFiles, ALivingHolderIsWaitedForAndNeverTakenOver) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pl.dat.lock"));
    QLockFile holder(path);
    ASSERT_TRUE(holder.tryLock(0));
    const QByteArray held = fileBytes(path);
    // Old enough for any age rule: only the holder's being alive keeps it.
    makeOlder(path, 3600s);
    QLockFile other(path);
    other.setStaleLockTime(1);
    EXPECT_FALSE(takeLock(other, 100ms));
    EXPECT_EQ(fileBytes(path), held);

    holder.unlock();
    EXPECT_TRUE(takeLock(other, 100ms));
}

TEST(LockFiles, AFifoInPlaceOfALockIsNeitherReadNorWaitedFor) {
    for (const QString name : {"pl.dat.lock", "pl.dat.lock.rmlock"}) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        const QString fifo = dir.filePath(name);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // The .rmlock is looked at only beside a lock whose holder is gone.
        const QString path = dir.filePath("pl.dat.lock");
        if (fifo != path) putFile(path, "", 60s);
        FifoWatch watch(fifo);
        QLockFile lock(path);
        EXPECT_FALSE(takeLock(lock, 200ms));
        EXPECT_FALSE(watch.opened());
    }
}

TEST(LockFiles, AWaitOutlastsTheMakingOfALock) {
    // An empty lock just made is left alone for a moment: its maker may be
    // about to write its name. One that stays empty is then taken over.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pl.dat.lock"));
    putFile(path, "", 0s);
    QLockFile lock(path);
    lock.setStaleLockTime(15000);
    EXPECT_TRUE(takeLock(lock, kLockCreationGrace * 4));
}

} // namespace
