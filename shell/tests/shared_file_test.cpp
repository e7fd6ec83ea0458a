// Two windows of the program, each in a process of its own, on one pl.dat:
// every finished game of either is in the file after every save, whatever
// the order of their games and closes.
#include "ProgramProcess.h"
#include "SettingsBytes.h"
#include "storage/GameHistoryCodec.h"
#include "storage/SettingsCodec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// The file both windows start from: years of games already.
const QByteArray kStart = playedBeforeFile();

// Games won and lost, by player, entry 2 under the computer's own key.
using Counts = std::map<std::string, std::pair<int, int>>;
// The computer is counted by its position in the file and not by its name, so the checks do not
// depend on what the second entry is called.
constexpr const char* kComputerKey = "(entry 2)";

// Reads the file into counts by player. An oddity goes into problem, which is left alone when all
// is well, so the caller starts with an empty string. A name found twice is reported, since the
// later entry would otherwise silently replace the earlier one.
Counts countsIn(const QString& path, std::string& problem) {
    const SettingsContents file = decodeSettings(contents(path));
    Counts counts;
    if (file.damaged) problem = "damaged file";
    for (std::size_t i = 0; i < file.Roster.size(); ++i) {
        const std::string key = i == 1 ? kComputerKey : file.Roster[i].Name;
        if (counts.count(key)) problem = "two entries of " + key;
        counts[key] = {file.Roster[i].Wins, file.Roster[i].Losses};
    }
    return counts;
}

// The games of the history added to those the file began with.
Counts countsInHistory(const QString& path, std::string& problem) {
    // The history does not contain the games played before it began, so the 5-5 that the starting
    // file has for both sides is put in first. Without a history file these are the whole answer.
    Counts counts = {{"Νίκος", {5, 5}}, {kComputerKey, {5, 5}}};
    const QByteArray bytes = contents(path);
    if (bytes.isEmpty()) return counts;
    const std::optional<GameHistory> history = decodeHistory(bytes.toStdString());
    if (!history) {
        problem = "damaged history";
        return counts;
    }
    for (const PlayedGame& game : history->games) {
        // The bool adds 0 or 1, and each game is booked on both sides: a win takes the player from
        // 5-5 to 6-5 and the computer from 5-5 to 5-6.
        counts[game.player].first += game.playerWon;
        counts[game.player].second += !game.playerWon;
        counts[kComputerKey].first += !game.playerWon;
        counts[kComputerKey].second += game.playerWon;
    }
    return counts;
}

// Counts as one line of text, for messages that can be read. The map is sorted by name, so equal
// counts give equal texts and the tests can compare these.
std::string shown(const Counts& counts) {
    std::string out;
    for (const auto& [name, games] : counts)
        out += name + " " + std::to_string(games.first) + "-" + std::to_string(games.second) + "; ";
    return out;
}

struct Step {
    int window;          // 0 or 1
    const char* command; // a driver command, or "term" for SIGTERM
};

// The card back and colour are those expected in the file at the end. The values given here are
// the ones it starts with, for scenarios that change neither.
struct Scenario {
    const char* what;
    std::vector<Step> steps;
    int back = 2;
    std::int32_t colour = kGreen;
};

class TwoWindowsOnOneFile : public ::testing::Test {
protected:
    // Also called by the tests themselves at the start of each round, because a round removes the
    // files at its end. It writes the starting file anew.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kStart);
    }
    QString path() const { return dir.filePath("pl.dat"); }
    // Waits until the program reports its window, so no command is sent to one that is still
    // starting. ASSERT cannot be used in a function that returns a value, hence the EXPECT.
    std::unique_ptr<ProgramProcess> startWindow() {
        auto window = std::make_unique<ProgramProcess>(
            dir.path(), QStringList{"commands", "--data-dir", dir.path()});
        EXPECT_TRUE(window->waitForWholeLine("window")) << window->seen().toStdString();
        return window;
    }
    // The person's or the computer's game, as the window said it ended.
    static void count(Counts& expected, const std::string& player, const QString& result) {
        const bool won = result == "won";
        expected[player].first += won;
        expected[player].second += !won;
        expected[kComputerKey].first += !won;
        expected[kComputerKey].second += won;
    }

    QTemporaryDir dir;
};

TEST_F(TwoWindowsOnOneFile, EveryGameOfEitherIsInTheFileAfterEverySave) {
    // In the last scenario both windows enter the same new name, which has to become one entry
    // with the games of both. Its colour 1 2 3 is stored with the first number in the lowest byte:
    // 1 + 2 * 256 + 3 * 65536 = 197121. Colour and card back come from different windows, and
    // neither save may undo the other's choice.
    const Scenario scenarios[] = {
        {"B closes first, then A", {{0, "game"}, {1, "game"}, {1, "close"}, {0, "close"}}},
        {"A closes first, then B", {{0, "game"}, {1, "game"}, {0, "close"}, {1, "close"}}},
        {"A closes before B plays", {{0, "game"}, {0, "close"}, {1, "game"}, {1, "close"}}},
        {"games after the other's close, ended by signals",
         {{0, "game"}, {1, "game"}, {1, "term"}, {0, "game"}, {0, "term"}}},
        {"one new name in both windows, a colour in one and a back in the other",
         {{0, "player Μαρία"},
          {1, "player Μαρία"},
          {0, "colour 1 2 3"},
          {1, "back 5"},
          {1, "close"},
          {0, "close"}},
         5,
         197121},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.what);
        SetUp();
        // Both windows are started before the first step, so each has read the file without the
        // other's games. A save that wrote only what its own window knows would lose them.
        std::unique_ptr<ProgramProcess> windows[2] = {startWindow(), startWindow()};
        std::string players[2] = {"Νίκος", "Νίκος"};
        Counts expected = {{"Νίκος", {5, 5}}, {kComputerKey, {5, 5}}};
        std::string trace;
        for (const Step& step : scenario.steps) {
            ProgramProcess& window = *windows[step.window];
            const QString command = QString::fromUtf8(step.command);
            trace += std::string(step.window ? "B " : "A ") + step.command + " -> ";
            if (command == "close" || command == "term") {
                if (command == "close")
                    window.send(command);
                else
                    window.signal(SIGTERM);
                ASSERT_TRUE(window.finish());
                // SIGTERM has to end in an orderly close as well: a normal exit with code 0, and
                // not a process ended by the signal.
                EXPECT_EQ(window.process().exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(window.process().exitCode(), 0);
                EXPECT_FALSE(window.drain().contains("box: Error")) << window.seen().toStdString();
            } else {
                window.send(command);
                if (command == "game" || command.startsWith("player ")) {
                    // Skips the seven characters of "player ", leaving the name under which the
                    // games of this window are counted from now on.
                    if (command.startsWith("player ")) players[step.window] = step.command + 7;
                    // The test cannot know who will win and takes the result from the window's own
                    // output. The files are read directly afterwards, so the game has to be saved
                    // by the time this line is printed.
                    const QString result = window.waitForLine("ended ");
                    ASSERT_TRUE(result == "won" || result == "lost") << window.seen().toStdString();
                    count(expected, players[step.window], result);
                } else {
                    ASSERT_TRUE(window.waitForWholeLine("done")) << window.seen().toStdString();
                }
            }
            std::string problem;
            const Counts inFile = countsIn(path(), problem);
            trace += shown(inFile) + "\n";
            EXPECT_EQ(problem, "") << trace;
            EXPECT_EQ(shown(inFile), shown(expected)) << trace;
            // The history has every game of both, once.
            const Counts inHistory = countsInHistory(dir.filePath("liorka-history.csv"), problem);
            EXPECT_EQ(problem, "") << trace;
            EXPECT_EQ(shown(inHistory), shown(expected)) << trace;
        }
        const SettingsContents file = decodeSettings(contents(path()));
        EXPECT_EQ(file.BackStyle, scenario.back);
        EXPECT_EQ(file.TableColor, scenario.colour);
        // The whole content of the folder: no lock file, temporary file or damaged copy may be
        // left once both windows are closed.
        EXPECT_EQ(entries(dir.path()), (QStringList{"liorka-history.csv", "pl.dat"}));
        QFile::remove(path());
        // SetUp overwrites pl.dat but does not touch the history, so without this the games of one
        // scenario would be counted in the next.
        QFile::remove(dir.filePath("liorka-history.csv"));
    }
}

TEST_F(TwoWindowsOnOneFile, ASaveGetsPastTheLockOfAnotherThatIsSlowOrKilled) {
    for (const bool holderDies : {false, true}) {
        SCOPED_TRACE(holderDies ? "the holder killed" : "the holder saving slowly");
        SetUp();
        // The long time keeps the holder from letting go by itself before it is killed; with the
        // short one it releases the lock and ends on its own.
        const QString hold = holderDies ? "60000" : "1500";
        ProgramProcess holder(dir.path(), {"hold-lock", path(), hold});
        ASSERT_TRUE(holder.waitForWholeLine("locked")) << holder.seen().toStdString();
        if (holderDies) {
            holder.process().kill();
            ASSERT_TRUE(holder.finish());
            // The killed holder leaves its lock file behind. The window therefore must not take
            // the mere presence of the file for a lock that is still held.
            ASSERT_TRUE(QFile::exists(path() + ".lock"));
        }
        std::unique_ptr<ProgramProcess> window = startWindow();
        window->send("game");
        if (!holderDies) {
            // Whatever the window did meanwhile, it did not write past the lock.
            EXPECT_EQ(holder.waitForLine("before release: "), QString::fromLatin1(kStart.toHex()));
            ASSERT_TRUE(holder.finish());
            EXPECT_EQ(holder.process().exitCode(), 0);
        }
        const QString result = window->waitForLine("ended ");
        ASSERT_TRUE(result == "won" || result == "lost") << window->seen().toStdString();
        // A holder that kept the lock past a save's moment may have had the
        // game handed over, to be written when the lock came free: by the
        // close at the latest.
        window->send("close");
        ASSERT_TRUE(window->finish());
        EXPECT_EQ(window->process().exitCode(), 0);
        EXPECT_FALSE(window->drain().contains("box: Error")) << window->seen().toStdString();
        // The one game played here has to be in the file and in the history exactly once, whether
        // it was saved straight away or only at the close.
        Counts expected = {{"Νίκος", {5, 5}}, {kComputerKey, {5, 5}}};
        count(expected, "Νίκος", result);
        std::string problem;
        EXPECT_EQ(shown(countsIn(path(), problem)), shown(expected));
        EXPECT_EQ(shown(countsInHistory(dir.filePath("liorka-history.csv"), problem)),
                  shown(expected));
        // The lock file has to be gone too, even the one left by the killed holder.
        EXPECT_EQ(entries(dir.path()), (QStringList{"liorka-history.csv", "pl.dat"}));
        QFile::remove(path());
        QFile::remove(dir.filePath("liorka-history.csv"));
    }
}

} // namespace
