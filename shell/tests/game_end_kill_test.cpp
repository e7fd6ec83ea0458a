// Killed at each instant of the save that counts a game that has just ended,
// the program still has the game counted in pl.dat once: by the next start,
// or by another window that saves first, itself perhaps killed on the way.
#include "ProgramProcess.h"
#include "SettingsBytes.h"
#include "storage/GameHistoryCodec.h"
#include "storage/SettingsCodec.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A player who has played before.
const QByteArray kStart = playedBeforeFile();

QProcessEnvironment killedAt(const char* instant) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (instant) environment.insert("LIORKA_DRIVER_KILL_AT", instant);
    return environment;
}

// Who takes pl.dat after the kill: the next start only, or first another
// window that was open all along and saves a new colour at its close.
enum class Next { Start, OtherWindow };

struct Case {
    const char* instant;
    Next next;
    const char* otherKilledAt; // the other window's own save killed there
};

TEST(KillAtTheGamesEnd, TheGameIsCountedOnceWhateverTheInstant) {
    const Case cases[] = {
        {"locked", Next::Start, nullptr},
        {"locked", Next::OtherWindow, nullptr},
        {"recorded", Next::Start, nullptr},
        {"recorded", Next::OtherWindow, nullptr},
        {"recorded", Next::OtherWindow, "recorded"},
        {"recorded", Next::OtherWindow, "replaced"},
        {"replaced", Next::Start, nullptr},
        {"replaced", Next::OtherWindow, nullptr},
        {"replaced", Next::OtherWindow, "historied"},
        {"historied", Next::Start, nullptr},
        {"historied", Next::OtherWindow, nullptr},
    };
    // The history already holds a game from an earlier day.
    PlayedGame earlier;
    earlier.id = std::string(32, 'e');
    earlier.ended = "2026-12-31T23:59:59Z";
    earlier.player = "Νίκος";
    earlier.limit = 50;
    earlier.playerPoints = 12;
    earlier.computerPoints = 51;
    earlier.playerWon = true;
    const std::string historyBefore = encodeHistory({{}, {earlier}});
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::string("killed once ") + c.instant +
            (c.next == Next::Start ? ", then started again" : ", then another window saves") +
            (c.otherKilledAt ? std::string(", killed once ") + c.otherKilledAt : ""));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString settings = dir.filePath("pl.dat");
        {
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kStart);
            QFile history(dir.filePath("liorka-history.csv"));
            ASSERT_TRUE(history.open(QIODevice::WriteOnly));
            history.write(historyBefore.data(), qint64(historyBefore.size()));
        }
        const QStringList here = {"--data-dir", dir.path()};

        std::unique_ptr<ProgramProcess> other;
        if (c.next == Next::OtherWindow) {
            other = std::make_unique<ProgramProcess>(dir.path(), QStringList{"commands"} + here,
                                                     killedAt(c.otherKilledAt));
            ASSERT_TRUE(other->waitForWholeLine("window")) << other->seen().toStdString();
        }
        {
            ProgramProcess ending(dir.path(), QStringList{"commands"} + here, killedAt(c.instant));
            ASSERT_TRUE(ending.waitForWholeLine("window")) << ending.seen().toStdString();
            ending.send("game");
            ASSERT_TRUE(ending.finish());
            EXPECT_EQ(ending.process().exitStatus(), QProcess::CrashExit);
            EXPECT_FALSE(ending.drain().contains("ended")) << "not killed at the game's end";
        }
        bool otherSaved = false;
        if (other) {
            other->send("colour 1 2 3");
            ASSERT_TRUE(other->waitForWholeLine("done")) << other->seen().toStdString();
            other->send("close");
            ASSERT_TRUE(other->finish());
            otherSaved = other->process().exitStatus() == QProcess::NormalExit;
            EXPECT_EQ(otherSaved ? other->process().exitCode() : 0, 0);
        }

        // The next start finishes the game when it was kept before its end.
        ProgramProcess next(dir.path(), QStringList{"steps"} + here);
        ASSERT_FALSE(next.waitForLine("table ").isEmpty()) << next.seen().toStdString();
        const bool restored = next.seen().contains("restored");
        if (restored) {
            next.process().write("finish\n");
            ASSERT_FALSE(next.waitForLine("ended ").isEmpty()) << next.seen().toStdString();
        }
        next.process().kill();
        ASSERT_TRUE(next.finish());

        const SettingsContents file = decodeSettings(contents(settings));
        ASSERT_FALSE(file.damaged);
        ASSERT_EQ(file.Roster.size(), 2u);
        const rpl& person = file.Roster[0];
        const rpl& computer = file.Roster[1];
        EXPECT_EQ(person.Name, "Νίκος");
        EXPECT_EQ(person.Wins + person.Losses, 11)
            << "the game was counted that many times less 10";
        EXPECT_EQ(computer.Wins, person.Losses);
        EXPECT_EQ(computer.Losses, person.Wins);
        // A game brought back brings its own window's colour with it.
        if (!restored) {
            EXPECT_EQ(file.TableColor, otherSaved ? 197121 : 32768);
        }
        // The history has the game once, after the one it had.
        const std::optional<GameHistory> history =
            decodeHistory(contents(dir.filePath("liorka-history.csv")).toStdString());
        ASSERT_TRUE(history);
        ASSERT_EQ(history->games.size(), 2u) << "the game is in the history that many times less 1";
        EXPECT_EQ(history->games[0], earlier);
        EXPECT_EQ(history->games[1].player, "Νίκος");
        EXPECT_EQ(history->games[1].playerWon, person.Wins == 6);
        EXPECT_GT(history->games[1].rounds, 0);
        // No record of an ended game is left to be counted again.
        EXPECT_FALSE(contents(dir.filePath("liorka-game.dat")).startsWith("LiorkaKE"));
    }
}

// A window whose game is not kept (another window's is) writes a record of
// its own before it asks for pl.dat's lock: killed at any instant from
// there, its game is counted once too.
TEST(KillAtTheGamesEnd, TheGameOfAWindowWhoseGameIsNotKeptIsCountedOnce) {
    for (const char* instant : {"recorded", "locked", "replaced", "historied"}) {
        SCOPED_TRACE(std::string("killed once ") + instant);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString settings = dir.filePath("pl.dat");
        {
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kStart);
        }
        const QStringList here = {"--data-dir", dir.path()};
        ProgramProcess keeper(dir.path(), QStringList{"steps"} + here);
        ASSERT_FALSE(keeper.waitForLine("table ").isEmpty()) << keeper.seen().toStdString();
        keeper.process().write("move\n");
        ASSERT_FALSE(keeper.waitForLine("table ").isEmpty());
        {
            ProgramProcess ending(dir.path(), QStringList{"commands"} + here, killedAt(instant));
            ASSERT_TRUE(ending.waitForWholeLine("window")) << ending.seen().toStdString();
            ending.send("game");
            ASSERT_TRUE(ending.finish());
            EXPECT_EQ(ending.process().exitStatus(), QProcess::CrashExit);
        }
        keeper.process().kill();
        ASSERT_TRUE(keeper.finish());
        for (int start = 0; start < 2; ++start) {
            ProgramProcess next(dir.path(), QStringList{"start"} + here);
            ASSERT_TRUE(next.waitForWholeLine("window")) << next.seen().toStdString();
            next.process().kill();
            ASSERT_TRUE(next.finish());
            const SettingsContents file = decodeSettings(contents(settings));
            ASSERT_FALSE(file.damaged);
            ASSERT_EQ(file.Roster.size(), 2u);
            EXPECT_EQ(file.Roster[0].Wins + file.Roster[0].Losses, 11)
                << "the game was counted that many times less 10, start " << start;
            const std::optional<GameHistory> history =
                decodeHistory(contents(dir.filePath("liorka-history.csv")).toStdString());
            ASSERT_TRUE(history);
            EXPECT_EQ(history->games.size(), 1u) << "the game is in the history that many times";
        }
        EXPECT_TRUE(QDir(dir.path()).entryList({"liorka-ended-*"}).isEmpty());
    }
}

} // namespace
