// The game in progress outlives its window: kept beside pl.dat after every
// move, brought back by the next window in the same folder, and gone once
// the game is over or given up.
#include "MainWindowFixture.h"
#include "engine/KeptGameRecord.h"
#include "storage/GameEnding.h"
#include "storage/KeptGame.h"
#include "storage/SettingsCodec.h"
#include "window/OpponentChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QTemporaryFile>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The whole game as the window holds it, the message line aside: the
// record the window would keep, with its generator and clues.
std::vector<std::uint8_t> snapshot(TForm1& window) {
    Table t = window.table();
    t.ui.Label2.clear();
    std::vector<std::uint8_t> bytes;
    writeKeptGame(t, t.random->position(), window.opponent->strong(),
                  window.opponent->computerClues(), window.opponent->personClues(), bytes);
    return bytes;
}

// The message line of a game brought back: that it goes on, then what the
// line said when it was kept (what the computer last did), still to be read.
QString goesOnAfter(const std::string& said) {
    const QString goesOn = QString::fromUtf8(kGameGoesOn);
    // A line that says so already, from a game brought back before.
    QString before = QString::fromStdString(said);
    if (before.startsWith(goesOn)) before = before.mid(goesOn.size()).trimmed();
    return before.isEmpty() || before == QString::fromUtf8(kStartPrompt) ? goesOn
                                                                         : goesOn + ' ' + before;
}

class KeptGameTest : public MainWindowTest {
protected:
    QString keptPath() const { return dir.filePath(QString::fromLatin1(kKeptGameFileName)); }

    // The program started again in the same folder: a new window, with a
    // generator of its own that has drawn nothing yet.
    void restart() {
        window.reset();
        freshRandom = std::make_unique<MersenneSource>();
        window = std::make_unique<TForm1>(library, prompts, *freshRandom, clock);
        window->opponent->settings.playouts = 30;
        // The test makes every tick itself; the window's own timer would add
        // ticks of its own while a test waits for the strong computer.
        window->Timer1->setInterval(24 * 3600 * 1000);
    }

    void waitForSearches() { QTRY_VERIFY_WITH_TIMEOUT(!window->opponent->searching(), 20000); }

    // One move, and the strong computer's search after its tick.
    void oneMove() {
        const bool computers = !window->table().PlayersTurn;
        playOneMove();
        if (computers) waitForSearches();
    }

    void answerSuits() {
        prompts.suitAnswers.clear();
        for (int i = 0; i < 400; ++i)
            prompts.suitAnswers.push_back(TCardSuit((i * 7) % 4));
    }

    std::unique_ptr<MersenneSource> freshRandom;
};

struct Ending {
    std::int64_t playerScore = 0, computerScore = 0;
    int playerGames = 0, computerGames = 0, moves = 0;
    std::int32_t seconds = 0;
    QByteArray settingsFile;
};

class KeptWholeGames : public KeptGameTest, public ::testing::WithParamInterface<bool> {
protected:
    // One game to 50 from a fixed seed and clock; with interrupted set the
    // window is thrown away after every move and the game restored into a
    // new one. Every restored table must be the one that was left.
    Ending play(bool interrupted) {
        Ending ending;
        clock.now = 5000;
        restart();
        answerSuits();
        // Chosen for this game only: the users' settings still say "normal",
        // so only the kept game can bring the strong computer back.
        window->opponent->opponentStrong->setChecked(GetParam());
        window->limitClick(50);
        startGame();
        while (t().GameActive && ending.moves < 5000) {
            oneMove();
            ++ending.moves;
            if (!interrupted || !t().GameActive) continue;
            const std::vector<std::uint8_t> before = snapshot(*window);
            const std::string said = t().ui.Label2;
            restart();
            EXPECT_EQ(window->Label2->text(), goesOnAfter(said));
            if (!(snapshot(*window) == before)) {
                ADD_FAILURE() << "the table came back otherwise after move " << ending.moves;
                break;
            }
        }
        EXPECT_FALSE(t().GameActive);
        EXPECT_FALSE(QFile::exists(keptPath()));
        ending.playerScore = t().PlayerScore;
        ending.computerScore = t().ComputerScore;
        ending.playerGames = t().PlayerGames;
        ending.computerGames = t().ComputerGames;
        ending.seconds = t().SecondsPlayed;
        ending.settingsFile = contents(settingsPath());
        window.reset();
        QFile::remove(settingsPath());
        return ending;
    }
};

TEST_P(KeptWholeGames, AGameInterruptedAtEveryMoveEndsAsOnePlayedThrough) {
    const Ending through = play(false);
    const Ending interrupted = play(true);
    EXPECT_EQ(interrupted.moves, through.moves);
    EXPECT_EQ(interrupted.playerScore, through.playerScore);
    EXPECT_EQ(interrupted.computerScore, through.computerScore);
    EXPECT_EQ(interrupted.seconds, through.seconds);
    EXPECT_EQ(interrupted.playerGames + interrupted.computerGames, 1);
    EXPECT_EQ(interrupted.playerGames, through.playerGames);
    EXPECT_EQ(interrupted.settingsFile.toHex(' '), through.settingsFile.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(BothOpponents, KeptWholeGames, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Strong" : "Normal"; });

TEST_F(KeptGameTest, EveryWayOfLeavingKeepsTheGame) {
    struct Way {
        const char* what;
        std::function<void(TForm1&, ScriptedPrompts&)> leave;
    };
    const Way ways[] = {
        {"the close button", [](TForm1& w, ScriptedPrompts&) { w.close(); }},
        {"Έξοδος answered Ναι",
         [](TForm1& w, ScriptedPrompts& p) {
             p.yesNoAnswers.push_back(true);
             QTest::mouseClick(w.exitb, Qt::LeftButton);
         }},
        {"Escape answered Ναι",
         [](TForm1& w, ScriptedPrompts& p) {
             p.yesNoAnswers.push_back(true);
             QTest::keyClick(&w, Qt::Key_Escape);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        restart();
        startGame(QStringLiteral("Μαρία"));
        window->limitClick(150);
        oneMove();
        oneMove();
        window->FormKeyPress(U'k');
        const std::vector<std::uint8_t> before = snapshot(*window);
        const std::string said = t().ui.Label2;
        way.leave(*window, prompts);
        restart();
        EXPECT_TRUE(t().GameActive);
        EXPECT_TRUE(snapshot(*window) == before);
        EXPECT_EQ(t().GameLimit, 150);
        EXPECT_EQ(t().PlayerName, "Μαρία");
        EXPECT_EQ(t().Roster[1].Name, "Μαρία");
        EXPECT_EQ(window->Label2->text(), goesOnAfter(said));
        EXPECT_EQ(window->Button1->text(), QStringLiteral("Τέλος"));
        EXPECT_TRUE(window->Timer1->isActive());
        // The question of leaving kept its words, and nothing else was asked.
        if (!prompts.shown.empty()) {
            EXPECT_EQ(prompts.lastText(), QStringLiteral("Θέλετε να αφήσετε το παιχνίδι;"));
        }
        prompts.shown.clear();
        // Not the name dialog: the kept game's player plays on.
        prompts.yesNoAnswers.push_back(true);
        window->Button1Click();
        EXPECT_FALSE(QFile::exists(keptPath()));
    }
}

// Showing the table writes nothing: the game is kept after a move, and
// before a box opens in the middle of one.
TEST_F(KeptGameTest, ShowingTheTableWritesNoFile) {
    restart();
    startGame();
    const QByteArray kept = contents(keptPath());
    ASSERT_FALSE(kept.isEmpty());
    t().PlayerScore += 7;
    window->render();
    EXPECT_EQ(contents(keptPath()), kept);
    window->renderBeforeModal();
    EXPECT_NE(contents(keptPath()), kept);
}

TEST_F(KeptGameTest, GivingUpOrEndingTheGameRemovesIt) {
    enum class Way { Stop, NewPlayer, End };
    for (Way way : {Way::Stop, Way::NewPlayer, Way::End}) {
        SCOPED_TRACE(way == Way::Stop        ? "Τέλος answered Ναι"
                     : way == Way::NewPlayer ? "Νέος παίκτης, the name dialog closed"
                                             : "the game's end");
        QFile::remove(settingsPath());
        restart();
        answerSuits();
        startGame();
        oneMove();
        ASSERT_TRUE(QFile::exists(keptPath()));
        switch (way) {
        case Way::Stop:
            prompts.yesNoAnswers.push_back(true);
            window->Button1Click();
            break;
        case Way::NewPlayer:
            prompts.yesNoAnswers.push_back(true);
            window->npekClick();
            break;
        case Way::End:
            window->limitClick(50);
            for (int moves = 0; t().GameActive && moves < 5000; ++moves)
                oneMove();
            break;
        }
        EXPECT_FALSE(t().GameActive);
        EXPECT_FALSE(QFile::exists(keptPath()));
        const QByteArray settings = contents(settingsPath());
        restart();
        EXPECT_FALSE(t().GameActive);
        EXPECT_EQ(window->Label2->text(), QString::fromUtf8(kStartPrompt));
        window.reset();
        // A finished game is in pl.dat once, and the restart did not add it again.
        EXPECT_EQ(contents(settingsPath()), settings);
    }
}

TEST_F(KeptGameTest, AFileThatCannotBeReadIsMovedAsideAndTheProgramStartsAsUsual) {
    restart();
    startGame();
    oneMove();
    window.reset();
    const QByteArray good = contents(keptPath());
    ASSERT_GT(good.size(), 100);
    QByteArray otherVersion = good;
    otherVersion[8] = char(kGameRecordVersion + 1);
    QByteArray flipped = good;
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 1);

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"zero length", QByteArray()},
        {"truncated", good.left(good.size() - 9)},
        {"another version", otherVersion},
        {"a changed byte", flipped},
        {"not a kept game at all", QByteArray("Liorka1.2\xff"
                                              "2\xff")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : QDir(dir.path()).entryList({"*.damaged*"}))
            QFile::remove(dir.filePath(name));
        writeFile(keptPath(), c.bytes);
        prompts.shown.clear();
        restart();
        EXPECT_FALSE(t().GameActive);
        EXPECT_EQ(window->Label2->text(), QString::fromUtf8(kKeptGameDamaged));
        EXPECT_TRUE(prompts.shown.empty());
        EXPECT_FALSE(QFile::exists(keptPath()));
        EXPECT_EQ(contents(keptPath() + ".damaged"), c.bytes);
        // And a game goes as ever.
        startGame();
        oneMove();
        EXPECT_TRUE(QFile::exists(keptPath()));
        prompts.yesNoAnswers.push_back(true);
        window->Button1Click();
    }
}

TEST_F(KeptGameTest, ASecondWindowLeavesTheFirstWindowsGameAlone) {
    restart();
    startGame(QStringLiteral("Μαρία"));
    oneMove();
    const std::vector<std::uint8_t> first = snapshot(*window);
    const QByteArray kept = contents(keptPath());

    MersenneSource otherRandom;
    TForm1 second(library, prompts, otherRandom, clock);
    EXPECT_FALSE(second.table().GameActive);
    EXPECT_EQ(second.Label2->text(), QString::fromUtf8(kStartPrompt));
    prompts.nameAnswers.push_back(QStringLiteral("Κώστας"));
    second.Button1Click();
    ASSERT_TRUE(second.table().GameActive);
    second.FormClick(second.table().NextDraw);
    second.passbClick();
    second.Timer1Timer();
    EXPECT_EQ(contents(keptPath()), kept);

    // Whichever closes first, the game kept is the first window's.
    second.close();
    EXPECT_EQ(contents(keptPath()), kept);
    restart();
    EXPECT_TRUE(snapshot(*window) == first);
    EXPECT_EQ(t().PlayerName, "Μαρία");
}

TEST_F(KeptGameTest, TheClockAloneDoesNotRewriteTheGameThoughTheTimeIsKept) {
    restart();
    startGame();
    oneMove();
    while (!t().PlayersTurn)
        oneMove();
    const QByteArray kept = contents(keptPath());
    const std::int32_t seconds = t().SecondsPlayed;
    for (int tick = 0; tick < 5; ++tick)
        window->Timer1Timer();
    ASSERT_EQ(t().SecondsPlayed, seconds + 5);
    ASSERT_TRUE(t().PlayersTurn);
    EXPECT_EQ(contents(keptPath()), kept);

    // A move writes it with the time played up to then, and so does the close.
    oneMove();
    const std::int32_t atTheMove = t().SecondsPlayed;
    restart();
    EXPECT_EQ(t().SecondsPlayed, atTheMove);
    while (!t().PlayersTurn)
        oneMove();
    for (int tick = 0; tick < 3; ++tick)
        window->Timer1Timer();
    const std::vector<std::uint8_t> atTheClose = snapshot(*window);
    window->close();
    restart();
    EXPECT_TRUE(snapshot(*window) == atTheClose);
}

TEST_F(KeptGameTest, AMoveMadeWhileAHintIsSearchedIsKeptAtOnce) {
    restart();
    startGame();
    while (!t().PlayersTurn)
        oneMove();
    const QByteArray before = contents(keptPath());
    window->opponent->hint();
    ASSERT_TRUE(window->opponent->searching());
    window->FormClick(t().NextDraw);
    // Still searching: the search's answer comes through the event loop.
    ASSERT_TRUE(window->opponent->searching());
    EXPECT_NE(contents(keptPath()), before);
    const std::vector<std::uint8_t> afterTheMove = snapshot(*window);
    restart();
    EXPECT_TRUE(snapshot(*window) == afterTheMove);
}

// Standard error, caught for as long as it lives.
class StandardError {
public:
    StandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        if (file_.open()) ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardError() {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    StandardError(const StandardError&) = delete;
    StandardError& operator=(const StandardError&) = delete;
    QString text() {
        std::fflush(stderr);
        return QString::fromUtf8(contents(file_.fileName()));
    }

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

TEST_F(KeptGameTest, AGameThatCannotBeKeptIsSaidOnceOnTheMessageLineAndStandardError) {
    const QString said = QString::fromUtf8(kCannotKeepGame);
    // The tests run as root, whom no permission stops: a folder that is a
    // file's name stops everyone.
    enum class Where { UnderAFile, FolderBecomesAFile };
    for (Where where : {Where::UnderAFile, Where::FolderBecomesAFile}) {
        SCOPED_TRACE(where == Where::UnderAFile ? "a folder whose name is a file's"
                                                : "the folder made a file during the game");
        const QString folder = dir.filePath(where == Where::UnderAFile ? "file" : "data");
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        if (where == Where::UnderAFile) {
            QFile blocker(folder);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        } else {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        const QString settings = folder + "/pl.dat";
        const QString kept = folder + "/" + kKeptGameFileName;
        window.reset();
        StandardError errors;
        window = std::make_unique<TForm1>(library, prompts, random, clock, settings);
        window->Timer1->setInterval(24 * 3600 * 1000);
        answerSuits();
        window->limitClick(50);
        startGame();
        if (where == Where::FolderBecomesAFile) {
            ASSERT_TRUE(QFile::exists(kept));
            EXPECT_FALSE(errors.text().contains(said));
            ASSERT_TRUE(QDir(folder).removeRecursively());
            QFile blocker(folder);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            oneMove();
        }
        EXPECT_EQ(window->Label2->text(), said);
        const QString line = QCoreApplication::applicationName() + ": " + kept + ": " + said + "\n";
        EXPECT_TRUE(errors.text().contains(line)) << errors.text().toStdString();
        // Said once: not at every move, nor at the next game.
        for (int moves = 0; t().GameActive && moves < 5000; ++moves)
            oneMove();
        startGame();
        oneMove();
        EXPECT_EQ(errors.text().count(said), 1);
        window.reset();
    }
}

// The start that finds a game whose save a kill cut short counts it when it
// can take pl.dat's lock; when another holds it, the record waits beside
// pl.dat, neither played nor set aside as damaged, for the next save.
TEST_F(KeptGameTest, AnEndedGameThatTheStartCannotCountWaitsForTheNextSave) {
    SettingsToWrite before, after;
    before.Roster = {{"Νίκος", 5, 5}, {"Υπολογιστής", 5, 5}};
    after.Roster = {{"Νίκος", 6, 5}, {"Υπολογιστής", 5, 6}};
    window.reset();
    QFile::remove(settingsPath());
    writeFile(settingsPath(), *encodeSettings(before));
    ASSERT_TRUE(
        writeGameEnding(keptPath(), {before, after, settingsDigest(*encodeSettings(after))}));
    const QByteArray record = contents(keptPath());
    {
        QLockFile another(settingsPath() + ".lock");
        ASSERT_TRUE(another.tryLock(0));
        restart();
    }
    EXPECT_EQ(contents(keptPath()), record);
    EXPECT_FALSE(QFile::exists(keptPath() + ".damaged"));
    EXPECT_FALSE(t().GameActive);
    EXPECT_EQ(window->Label2->text(), QString::fromUtf8(kStartPrompt));

    // The game played meanwhile is not kept over it; its save counts both.
    answerSuits();
    window->limitClick(50);
    startGame();
    oneMove();
    EXPECT_EQ(contents(keptPath()), record);
    for (int moves = 0; t().GameActive && moves < 5000; ++moves)
        oneMove();
    ASSERT_FALSE(t().GameActive);
    EXPECT_FALSE(QFile::exists(keptPath()));
    const SettingsContents file = decodeSettings(contents(settingsPath()));
    ASSERT_EQ(file.Roster.size(), 2u);
    EXPECT_EQ(file.Roster[0].Wins + file.Roster[0].Losses, 12);
}

} // namespace
