#include "keys/KeyboardMark.h"
#include "keys/KeyboardPlay.h"
#include "MainWindowFixture.h"
#include "window/OpponentChoice.h"
#include "table/Match.h"
#include "table/Seat.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <functional>

namespace {

class OpponentChoiceTest : public MainWindowTest {
protected:
    OpponentChoice& opponent() { return *window->opponent; }

    QMenu* opponentMenu() {
        for (QAction* a : window->PopMenu1->actions())
            if (a->text() == QStringLiteral("Αντίπαλος")) return a->menu();
        return nullptr;
    }

    // The person draws and passes: the computer is to move.
    void handTurnToComputer() {
        window->FormClick(t().NextDraw);
        window->passbClick();
        ASSERT_FALSE(t().PlayersTurn);
    }

    void waitForSearches() { QTRY_VERIFY_WITH_TIMEOUT(!opponent().searching(), 10000); }
};

TEST_F(OpponentChoiceTest, NormalByDefaultAndTheChoiceIsKeptInTheUsersSettings) {
    QMenu* menu = opponentMenu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Κανονικός", "Δυνατός"}));
    EXPECT_TRUE(opponent().opponentNormal->isChecked());
    EXPECT_FALSE(opponent().strong());

    opponent().opponentStrong->trigger();
    EXPECT_TRUE(opponent().strong());
    EXPECT_FALSE(opponent().opponentNormal->isChecked());
    EXPECT_EQ(QSettings("liorka", "liorka").value("opponent").toString(), "strong");
    EXPECT_FALSE(QFile::exists(settingsPath())); // pl.dat is not where it lives

    // The next run of the program finds the choice.
    window.reset();
    window = std::make_unique<TForm1>(library, prompts, random, clock);
    EXPECT_TRUE(window->opponent->strong());
    EXPECT_TRUE(window->opponent->opponentStrong->isChecked());
}

TEST_F(OpponentChoiceTest, StrongComputerMovesAfterItsSearchWithTheUsualWords) {
    startGame();
    handTurnToComputer();
    opponent().opponentStrong->trigger();
    opponent().settings.playouts = 200;
    const int cardsBefore = t().ComputerCount + t().PlayerCount;
    const long secondsBefore = t().SecondsPlayed;

    window->Timer1Timer();
    // The tick returns at once; the timer rests until the move is made.
    EXPECT_EQ(t().SecondsPlayed, secondsBefore + 1);
    waitForSearches();
    QTRY_VERIFY_WITH_TIMEOUT(t().ui.Timer1Enabled && !opponent().searching(), 10000);

    const QString said = window->Label2->text();
    const bool announced = said.contains(QStringLiteral("Ρίχνω")) ||
                           said.contains(QStringLiteral("Αλλάζω σε, ")) ||
                           said.contains(QStringLiteral("Πάσο"));
    EXPECT_TRUE(announced) << said.toStdString();
    EXPECT_TRUE(t().PlayersTurn || said.endsWith(QStringLiteral("Ρίχνω 8.")));
    EXPECT_GE(t().ComputerCount + t().PlayerCount, cardsBefore - 1);
    EXPECT_TRUE(window->Timer1->isActive());
}

TEST_F(OpponentChoiceTest, StrongMoveIsDroppedWhenTheGameEndsDuringTheSearch) {
    startGame();
    handTurnToComputer();
    opponent().opponentStrong->trigger();
    opponent().settings.playouts = 200;
    const Table before = t();
    window->Timer1Timer();
    StopGame(t());
    waitForSearches();
    EXPECT_EQ(t().ComputerCount, before.ComputerCount);
    EXPECT_EQ(t().TopCard, before.TopCard);
    EXPECT_FALSE(t().ui.Timer1Enabled);
}

TEST_F(OpponentChoiceTest, HintOnTheHKeyMarksTheMoveAndStillReachesTheTypedKeys) {
    startGame();
    opponent().settings.playouts = 200;
    QTest::keyClick(window.get(), Qt::Key_H);
    EXPECT_EQ(t().KeyBuf.back(), U'h'); // the typed-key handler saw it too
    waitForSearches();

    const QString said = window->Label2->text();
    ASSERT_TRUE(said.startsWith(QStringLiteral("Συμβουλή: "))) << said.toStdString();
    // The keyboard's mark points at what it suggests: a card of the
    // person's row, or the deck card.
    const KeyboardPlay& keys = window->keyboardPlay();
    ASSERT_TRUE(keys.inUse());
    if (said.contains(QStringLiteral("τράβηξε"))) {
        EXPECT_EQ(keys.place(), KeyboardPlay::Place::Deck);
    } else {
        ASSERT_EQ(keys.place(), KeyboardPlay::Place::Row);
        const int marked = keys.markedCard();
        EXPECT_EQ(t().Cards[marked].Top, kPlayerRowTop);
        EXPECT_TRUE(mayLay(t(), Side::Person, marked));
    }

    // The timer's ticks keep the mark; the person's move takes it away.
    window->Timer1Timer();
    EXPECT_TRUE(window->Label2->text().startsWith(QStringLiteral("Συμβουλή: ")));
    window->FormClick(t().NextDraw);
    EXPECT_FALSE(window->Label2->text().startsWith(QStringLiteral("Συμβουλή: ")));
}

// A new deal repeats the counts, the card ids and the scores of the last
// one; only the faces differ. A hint searched on the old deal must not be
// shown on the new one.
TEST_F(OpponentChoiceTest, HintFromTheLastDealIsNotShownOnTheNext) {
    startGame();
    opponent().settings.playouts = 200;
    opponent().hint();
    ASSERT_TRUE(opponent().searching());
    prompts.yesNoAnswers.push_back(true); // "Τέλος" -> "Ναι"
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    ASSERT_FALSE(t().GameActive);
    startGame(); // "Αρχή"
    waitForSearches();
    EXPECT_FALSE(window->Label2->text().startsWith(QStringLiteral("Συμβουλή: ")))
        << window->Label2->text().toStdString();
}

// The hint's mark goes with the position it was for, at the next move of
// either side; a mark the keyboard plays with stays, as keyboard play needs
// it. Ticks that move nothing keep it.
TEST_F(OpponentChoiceTest, TheHintsMarkGoesWithThePositionItWasFor) {
    const struct {
        const char* who;
        std::function<void()> beforeHint, afterHint;
        bool markStays;
    } cases[] = {
        {"a mouse player", [] {}, [] {}, false},
        {"a keyboard player", [&] { QTest::keyClick(window.get(), Qt::Key_Right); }, [] {}, true},
        {"the keyboard taking the hint's mark over", [] {},
         [&] { QTest::keyClick(window.get(), Qt::Key_Left); }, true},
    };
    opponent().settings.playouts = 200;
    const KeyboardPlay& keys = window->keyboardPlay();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        startGame();
        c.beforeHint();
        opponent().hint();
        waitForSearches();
        ASSERT_TRUE(keys.inUse());
        c.afterHint();
        window->Timer1Timer();
        window->render();
        EXPECT_TRUE(keys.inUse()) << "the position stands";
        EXPECT_TRUE(keys.mark().isVisibleTo(window.get()));

        window->FormClick(t().NextDraw); // by the mouse
        EXPECT_EQ(keys.inUse(), c.markStays);
        EXPECT_EQ(keys.mark().isVisibleTo(window.get()), c.markStays);

        prompts.yesNoAnswers.push_back(true); // "Τέλος" -> "Ναι"
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        ASSERT_FALSE(t().GameActive);
    }
}

TEST_F(OpponentChoiceTest, HintOutsideThePersonsTurnDoesNothing) {
    opponent().hintAction->trigger();
    EXPECT_FALSE(opponent().searching());
    startGame();
    handTurnToComputer();
    opponent().hintAction->trigger();
    EXPECT_FALSE(opponent().searching());
}

} // namespace
