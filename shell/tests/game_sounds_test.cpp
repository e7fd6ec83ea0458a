// Which sound each change of the table calls for, and the window playing
// them: the person's draw and lay, the computer's card, a refusal, the
// person's turn, a round and a game won or lost; the menu item's choice.
#include "KeyboardFixture.h"
#include "cardctl/CardMotion.h"
#include "sound/GameSounds.h"
#include "view/FirstPaint.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

TEST(SoundsBetween, EachChangeOfTheTableHasItsSound) {
    // A running deal: the person to play, 7 cards each, card 5 on the pile.
    const SoundSight playing{true, 7, 7, 5, true, 0, 0, 42};
    auto with = [&](auto change) {
        SoundSight s = playing;
        change(s);
        return s;
    };
    struct Case {
        const char* name;
        SoundSight before, after;
        std::vector<Sound> sounds;
    };
    const Case cases[] = {
        {"the person draws",
         playing,
         with([](SoundSight& s) { s.playerCount = 8; }),
         {Sound::Draw}},
        {"the person lays",
         playing,
         with([](SoundSight& s) { s.playerCount = 6, s.topCard = 9, s.playersTurn = false; }),
         {Sound::Lay}},
        {"the computer lays and hands the turn over",
         with([](SoundSight& s) { s.playersTurn = false; }),
         with([](SoundSight& s) { s.computerCount = 6, s.topCard = 9; }),
         {Sound::ComputerCard, Sound::YourTurn}},
        {"the computer draws and passes",
         with([](SoundSight& s) { s.playersTurn = false; }),
         with([](SoundSight& s) { s.computerCount = 8; }),
         {Sound::YourTurn}},
        {"the person's last card",
         with([](SoundSight& s) { s.playerCount = 1; }),
         with([](SoundSight& s) { s.playerCount = 0, s.topCard = 9; }),
         {Sound::Lay, Sound::RoundWon}},
        {"the computer's last card",
         with([](SoundSight& s) { s.computerCount = 1, s.playersTurn = false; }),
         with([](SoundSight& s) { s.computerCount = 0, s.topCard = 9; }),
         {Sound::ComputerCard, Sound::RoundLost}},
        {"a game won",
         playing,
         with([](SoundSight& s) { s.active = false, s.playerGames = 1; }),
         {Sound::GameWon}},
        {"a game lost",
         playing,
         with([](SoundSight& s) { s.active = false, s.computerGames = 1; }),
         {Sound::GameLost}},
        {"a game stopped", playing, with([](SoundSight& s) { s.active = false; }), {}},
        {"a new deal",
         with([](SoundSight& s) { s.playersTurn = false; }),
         with([](SoundSight& s) { s.deal = 43, s.topCard = 2; }),
         {}},
        {"nothing moved", playing, playing, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(soundsBetween(c.before, c.after), c.sounds) << c.name;
}

TEST_F(KeyboardTest, TheWindowSoundsItsMovesAndTheMenuItemIsThePersonsChoice) {
    std::vector<Sound> played;
    window->sounds().setPlayer([&played](Sound s) { played.push_back(s); });
    startGameByKeys();
    putFaces(*window, {{csClubs, 9}, {csHearts, 5}});
    played.clear();
    // A card that does not fit: the refusal's sound.
    const std::vector<int> ids = row();
    const int nine = t().PlayerHand[1];
    markRowCard(nine);
    press(Qt::Key_Return);
    EXPECT_EQ(played, std::vector<Sound>{Sound::Refusal});
    played.clear();
    press(Qt::Key_D);
    EXPECT_EQ(played, std::vector<Sound>{Sound::Draw});
    played.clear();
    press(Qt::Key_P);
    while (!t().PlayersTurn && t().GameActive)
        window->Timer1Timer();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), Sound::YourTurn);

    // "Ήχοι", checked until turned off, kept in the user's settings.
    QAction* item = nullptr;
    for (QAction* action : window->PopMenu1->actions())
        if (action->text() == QStringLiteral("Ήχοι")) item = action;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    item->setChecked(false);
    EXPECT_FALSE(window->sounds().chosen());
    EXPECT_FALSE(GameSounds().chosen()) << "the choice is kept";
    item->setChecked(true);
}

// The sound libraries are no part of a start: the sounds' module comes in
// once the window has painted and a game is under way (dealt, or brought
// back), never with the sounds off, and not while the deal's cards travel,
// whose frames it would hold up.
TEST_F(MainWindowTest, TheSoundsComeInOnceTheWindowHasPaintedAndAGameIsUnderWay) {
    const auto mapped = [](const char* name) {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
    };
    ASSERT_FALSE(mapped("libQt6Multimedia")) << "linked into the program";
    // No sound server of the machine is asked, nor started.
    qputenv("PULSE_SERVER", "unix:/nonexistent/liorka-test");
    const struct {
        const char* name;
        const char* sound;
        const char* motion;
        bool keptGame; // the start brings back the game the one before left
        bool loadedAtStart, loadedAfterDeal;
    } cases[] = {
        {"sounds off", "0", "0", false, false, false},
        {"a first start", "1", "0", false, false, true},
        {"a kept game brought back", "1", "0", true, true, true},
        {"a first start, cards travelling", "1", "1", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        if (!c.keptGame)
            for (const QString& file : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(dir.filePath(file));
        qputenv("LIORKA_SOUND", c.sound);
        qputenv("LIORKA_MOTION", c.motion);
        window = std::make_unique<TForm1>(library, prompts, random, clock);
        ASSERT_EQ(t().GameActive, c.keptGame);
        EXPECT_FALSE(window->sounds().loaded()) << "before the first picture";
        showWindow();
        QTRY_VERIFY(window->firstPaint().painted());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->sounds().loaded(), c.loadedAtStart);
        if (!c.keptGame) startGame();
        QCoreApplication::processEvents();
        if (window->motion().anyMoving()) {
            EXPECT_FALSE(window->sounds().loaded()) << "while the deal travels";
            QTRY_VERIFY_WITH_TIMEOUT(!window->motion().anyMoving(), 20000);
            QCoreApplication::processEvents();
        } else {
            EXPECT_STRNE(c.motion, "1") << "the deal travels";
        }
        EXPECT_EQ(window->sounds().loaded(), c.loadedAfterDeal);
        EXPECT_EQ(mapped("liorka-sound"), c.loadedAfterDeal || c.loadedAtStart);
    }
    qunsetenv("LIORKA_SOUND");
    qunsetenv("LIORKA_MOTION");
    qunsetenv("PULSE_SERVER");
}
