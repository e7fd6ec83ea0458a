// The locks between real processes: takers released at one instant, a holder
// stopped or killed, windows started together on a kept game.
#include "LeftFiles.h"
#include "ProgramProcess.h"
#include "SettingsBytes.h"
#include "storage/LockFiles.h"
#include "storage/SettingsCodec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

QProcessEnvironment delayedBy(int milliseconds) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LIORKA_DRIVER_LOCK_DELAY_MS", QString::number(milliseconds));
    return environment;
}

TEST(LockRace, TakersReleasedAtOneInstantNeverHoldItTogether) {
    for (const int takers : {2, 3, 5, 8}) {
        SCOPED_TRACE(std::to_string(takers) + " takers");
        QTemporaryDir dir;
        const QString lock = dir.filePath("pl.dat.lock");
        // A file of an earlier version's window, as found after an update.
        putFile(lock, lockContentsFor(endedProcess()), 60s);
        std::vector<std::unique_ptr<ProgramProcess>> all;
        for (int i = 0; i < takers; ++i) {
            // Each held up between the steps of taking it by its own amount,
            // some not at all, so that every order of steps comes up.
            all.push_back(std::make_unique<ProgramProcess>(
                dir.path(), QStringList{"take-lock", lock, "60"}, delayedBy((i * 13) % 40)));
            ASSERT_TRUE(all.back()->waitForWholeLine("ready")) << all.back()->seen().toStdString();
        }
        // Written out now, not when each is waited for in turn.
        for (auto& taker : all)
            taker->send("go");
        for (auto& taker : all)
            taker->process().waitForBytesWritten();
        for (auto& taker : all) {
            ASSERT_TRUE(taker->finish());
            const QString said = taker->drain();
            EXPECT_FALSE(said.contains("overlap")) << said.toStdString();
            EXPECT_TRUE(said.contains("done")) << said.toStdString();
        }
    }
}

TEST(LockRace, AKilledHolderLeavesTheLockFreeAtOnce) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("pl.dat");
    ProgramProcess holder(dir.path(), {"hold-lock", settings, "600000"});
    ASSERT_TRUE(holder.waitForWholeLine("locked")) << holder.seen().toStdString();
    KernelLock lock(settings + ".lock");
    EXPECT_FALSE(lock.tryTake());
    holder.process().kill();
    ASSERT_TRUE(holder.finish());
    // Not after a stale time, nor after a look at who the holder was.
    EXPECT_TRUE(lock.tryTake());
}

// A player who has played ten games before.
const QByteArray kStart = playedBeforeFile();

int gamesIn(const QString& settings) {
    const SettingsContents file = decodeSettings(contents(settings));
    if (file.damaged || file.Roster.empty()) return -1;
    return file.Roster[0].Wins + file.Roster[0].Losses;
}

TEST(LockRace, AStoppedHolderFreezesNoGamesEndAndTheGameIsCountedOnce) {
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "the window's game is kept" : "another window's game is kept");
        QTemporaryDir dir;
        const QString settings = dir.filePath("pl.dat");
        {
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kStart);
        }
        const QStringList here = {"--data-dir", dir.path()};
        // A window whose game in progress is kept, so that the ending one's is not.
        std::unique_ptr<ProgramProcess> keeper;
        if (!kept) {
            keeper = std::make_unique<ProgramProcess>(dir.path(), QStringList{"steps"} + here);
            ASSERT_FALSE(keeper->waitForLine("table ").isEmpty()) << keeper->seen().toStdString();
            keeper->process().write("move\n");
            ASSERT_FALSE(keeper->waitForLine("table ").isEmpty());
        }
        // A window stopped while it saves: a debugger, a frozen session.
        ProgramProcess holder(dir.path(), {"hold-lock", settings, "10000"});
        ASSERT_TRUE(holder.waitForWholeLine("locked")) << holder.seen().toStdString();
        holder.signal(SIGSTOP);

        ProgramProcess ending(dir.path(), QStringList{"commands"} + here);
        ASSERT_TRUE(ending.waitForWholeLine("window")) << ending.seen().toStdString();
        ending.send("game");
        // The game's end comes while the holder is still stopped, and says
        // where the game went.
        const QString result = ending.waitForLine("ended ");
        EXPECT_TRUE(result == "won" || result == "lost") << ending.seen().toStdString();
        EXPECT_FALSE(ending.seen().contains("box: Error")) << ending.seen().toStdString();
        EXPECT_TRUE(ending.seen().contains("box: Άλλο παράθυρο κρατά το αρχείο στατιστικών"))
            << ending.seen().toStdString();
        EXPECT_EQ(gamesIn(settings), 10);
        // Killed before the lock came free: nothing of it is in pl.dat yet.
        ending.process().kill();
        ASSERT_TRUE(ending.finish());
        if (keeper) {
            keeper->process().kill();
            ASSERT_TRUE(keeper->finish());
        }
        holder.signal(SIGCONT);
        ASSERT_TRUE(holder.finish());

        for (int start = 0; start < 2; ++start) {
            ProgramProcess next(dir.path(), QStringList{"start"} + here);
            ASSERT_TRUE(next.waitForWholeLine("window")) << next.seen().toStdString();
            next.process().kill();
            ASSERT_TRUE(next.finish());
            EXPECT_EQ(gamesIn(settings), 11) << "start " << start;
        }
    }
}

TEST(LockRace, OfWindowsStartedTogetherExactlyOneBringsTheKeptGameBack) {
    struct LeftBehind {
        const char* what;
        QByteArray lock; // null: no lock file
    };
    const LeftBehind cases[] = {
        {"no lock file", {}},
        {"an empty lock file", ""},
        {"an earlier version's lock of a window that has ended", lockContentsFor(endedProcess())},
    };
    for (const LeftBehind& c : cases) {
        for (const int windows : {2, 3}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(windows) + " windows");
            QTemporaryDir dir;
            const QStringList here = {"--data-dir", dir.path()};
            {
                ProgramProcess first(dir.path(), QStringList{"steps"} + here);
                ASSERT_FALSE(first.waitForLine("table ").isEmpty()) << first.seen().toStdString();
                first.process().write("move\n");
                ASSERT_FALSE(first.waitForLine("table ").isEmpty());
                first.process().kill();
                ASSERT_TRUE(first.finish());
            }
            const QString lock = dir.filePath("liorka-game.dat.lock");
            QFile::remove(lock);
            if (!c.lock.isNull()) putFile(lock, c.lock, 0s);
            std::vector<std::unique_ptr<ProgramProcess>> all;
            for (int i = 0; i < windows; ++i)
                all.push_back(
                    std::make_unique<ProgramProcess>(dir.path(), QStringList{"steps"} + here));
            int restored = 0;
            for (auto& window : all) {
                ASSERT_FALSE(window->waitForLine("table ").isEmpty())
                    << window->seen().toStdString();
                restored += window->seen().contains("restored") ? 1 : 0;
            }
            EXPECT_EQ(restored, 1);
        }
    }
}

} // namespace
