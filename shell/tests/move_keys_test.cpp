// The one key for each move: a draw, a pass, the next and the previous card
// that fits, on a Latin and on a Greek layout, and "Πάσο" kept out of the
// arrows' path until a pass may be played.
#include "KeyboardFixture.h"
#include "keys/MoveKeys.h"
#include "speech/Announcer.h"
#include "table/Seat.h"

class MoveKeysTest : public TableKeysTest {
protected:
    QString said() { return window->announcer().last(); }
    // A key by its code, as a layout sends it (a Greek letter's capital).
    void pressCode(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QApplication::sendEvent(target, &down);
        QApplication::sendEvent(target, &up);
    }
};

TEST_F(MoveKeysTest, DrawThenLayAndDrawThenPassTakeTwoKeysOnEitherLayout) {
    struct Case {
        const char* layout;
        int draw;
        int pass;
        bool fromButton; // the focus on a button, not on the table
    };
    for (const Case& c :
         {Case{"Latin", Qt::Key_D, Qt::Key_P, false}, Case{"Greek", 0x0394, 0x03A0, true}}) {
        SCOPED_TRACE(c.layout);
        while (!t().PlayersTurn && t().GameActive)
            window->Timer1Timer();
        ASSERT_TRUE(t().GameActive);
        ASSERT_NE(t().NextDraw, 0);
        const int drawn = t().NextDraw;
        // A drawn card that fits: laid by Enter, the very next key.
        t().Cards[drawn].Suit = csHearts;
        t().Cards[drawn].Value = 9;
        faces({{csClubs, 9},
               {csClubs, 10},
               {csSpades, 11},
               {csSpades, 12},
               {csClubs, 13},
               {csSpades, 2},
               {csSpades, 4}});
        if (c.fromButton) window->Buthelp->setFocus();
        const int before = t().PlayerCount;
        pressCode(c.draw);
        ASSERT_EQ(t().PlayerCount, before + 1);
        EXPECT_TRUE(said().startsWith(QStringLiteral("Τράβηξες Εννιάρι κούπα.")))
            << said().toStdString();
        EXPECT_EQ(play().markedCard(), drawn) << "the drawn card comes under the mark";
        EXPECT_TRUE(window->Cards[drawn]->hasFocus());
        if (c.fromButton) {
            press(Qt::Key_Return);
            EXPECT_EQ(t().TopCard, drawn);
        } else {
            pressCode(c.pass);
            EXPECT_EQ(t().PlayerCount, before + 1);
            EXPECT_FALSE(t().PlayersTurn);
            EXPECT_TRUE(said().startsWith(QStringLiteral("Πάσο."))) << said().toStdString();
        }
        EXPECT_TRUE(prompts.shown.empty()) << "no box on the way";
    }
}

TEST_F(MoveKeysTest, PassBeforeTheDrawIsRefusedByVoiceAndOutOfTheArrowsPath) {
    faces({{csClubs, 9}, {csHearts, 5}});
    press(Qt::Key_P);
    EXPECT_TRUE(t().PlayersTurn);
    EXPECT_TRUE(prompts.shown.empty()) << "no box to close";
    EXPECT_EQ(said(), QStringLiteral("Πρέπει να τραβήξεις φύλλο για να πας πάσο."));

    press(Qt::Key_Right); // the mark on the row
    press(Qt::Key_Down);
    EXPECT_EQ(play().place(), KeyboardPlay::Place::Row) << "no pass before the draw";
    press(Qt::Key_D);
    ASSERT_TRUE(t().HasDrawn);
    press(Qt::Key_Home);
    press(Qt::Key_Down);
    EXPECT_EQ(play().place(), KeyboardPlay::Place::Pass);
    EXPECT_TRUE(window->passb->hasFocus());
}

TEST_F(MoveKeysTest, NextAndPreviousGoRoundTheCardsThatFit) {
    // On a 3 of hearts: the 5 and the Queen of hearts and the 3 of clubs fit.
    faces({{csHearts, 5},
           {csClubs, 9},
           {csClubs, 3},
           {csSpades, 10},
           {csHearts, 12},
           {csClubs, 12},
           {csDiamonds, 13}});
    const std::vector<int> ids = row();
    std::vector<int> fitting;
    for (int id : ids)
        if (mayLay(t(), Side::Person, id)) fitting.push_back(id);
    ASSERT_EQ(fitting.size(), 3u);
    struct Step {
        Qt::KeyboardModifiers modifiers;
        int fit; // index into fitting
    };
    for (const Step& s : {Step{Qt::NoModifier, 0}, Step{Qt::NoModifier, 1}, Step{Qt::NoModifier, 2},
                          Step{Qt::NoModifier, 0}, // round the end
                          Step{Qt::ShiftModifier, 2}, Step{Qt::ShiftModifier, 1}}) {
        press(Qt::Key_N, s.modifiers);
        EXPECT_EQ(play().markedCard(), fitting[std::size_t(s.fit)]);
        EXPECT_TRUE(window->Cards[fitting[std::size_t(s.fit)]]->hasFocus());
    }
    // From a card that does not fit, on the Greek layout: the next one that does.
    press(Qt::Key_End);
    pressCode(0x039D);
    EXPECT_EQ(play().markedCard(), fitting[0]);
    press(Qt::Key_Return);
    EXPECT_EQ(t().TopCard, fitting[0]);
}

TEST_F(MoveKeysTest, NothingThatFitsIsSaidWithWhatToDo) {
    faces({{csClubs, 9},
           {csClubs, 10},
           {csSpades, 11},
           {csSpades, 12},
           {csClubs, 13},
           {csSpades, 2},
           {csSpades, 4}});
    press(Qt::Key_N);
    EXPECT_EQ(said(), QStringLiteral("Δεν ταιριάζει κανένα. Τράβηξε φύλλο."));
    const int drawn = t().NextDraw;
    t().Cards[drawn].Suit = csSpades;
    t().Cards[drawn].Value = 5;
    press(Qt::Key_D);
    press(Qt::Key_N);
    EXPECT_EQ(said(), QStringLiteral("Δεν ταιριάζει κανένα. Πήγαινε πάσο."));
    press(Qt::Key_P);
    ASSERT_FALSE(t().PlayersTurn);
    press(Qt::Key_N);
    EXPECT_EQ(said(), QStringLiteral("Περίμενε, παίζει ο Υπολογιστής."));
}

// After a draw the mark waits on what may be played next, so that Enter is
// the next move: the drawn card if it fits, else the first card that fits,
// else "Πάσο".
TEST_F(MoveKeysTest, AfterADrawTheMarkWaitsOnTheMoveThatMayBeMade) {
    struct Case {
        const char* name;
        std::pair<TCardSuit, int> drawn;
        bool rowFits; // the first card of the row fits
        KeyboardPlay::Place place;
        bool onDrawn;
    };
    for (const Case& c :
         {Case{"the drawn card fits", {csHearts, 9}, true, KeyboardPlay::Place::Row, true},
          Case{"a card of the row fits", {csSpades, 9}, true, KeyboardPlay::Place::Row, false},
          Case{"nothing fits", {csSpades, 9}, false, KeyboardPlay::Place::Pass, false}}) {
        SCOPED_TRACE(c.name);
        while (!t().PlayersTurn && t().GameActive)
            window->Timer1Timer();
        ASSERT_TRUE(t().GameActive);
        ASSERT_NE(t().NextDraw, 0);
        const int drawn = t().NextDraw;
        t().Cards[drawn].Suit = c.drawn.first;
        t().Cards[drawn].Value = c.drawn.second;
        faces({{c.rowFits ? csHearts : csClubs, 10},
               {csClubs, 9},
               {csSpades, 11},
               {csSpades, 12},
               {csClubs, 13},
               {csSpades, 2},
               {csSpades, 4}});
        press(Qt::Key_D);
        ASSERT_TRUE(t().HasDrawn);
        EXPECT_EQ(play().place(), c.place);
        if (c.onDrawn) {
            EXPECT_EQ(play().markedCard(), drawn);
        }
        if (c.place == KeyboardPlay::Place::Row && !c.onDrawn) {
            EXPECT_TRUE(mayLay(t(), Side::Person, play().markedCard()));
        }
        const int before = t().PlayerCount;
        press(Qt::Key_Return); // the move the mark waits on
        EXPECT_FALSE(t().PlayersTurn && t().HasDrawn) << "Enter played it";
        EXPECT_EQ(t().PlayerCount, before - (c.place == KeyboardPlay::Place::Row ? 1 : 0));
        EXPECT_TRUE(prompts.shown.empty());
    }
}

// With no game running, the arrows never reach "Έξοδος", which leaves at
// once, and do not go round the column's ends to it.
TEST_F(KeyboardTest, NoArrowLeadsToTheButtonThatLeaves) {
    window->Button1->setFocus();
    press(Qt::Key_Up);
    EXPECT_TRUE(window->Button1->hasFocus()) << "no way round to the last button";
    for (int i = 0; i < 6; ++i)
        press(Qt::Key_Down);
    EXPECT_TRUE(window->Butab->hasFocus());
    press(Qt::Key_Left);
    EXPECT_TRUE(window->Buthelp->hasFocus());
    window->exitb->setFocus();
    press(Qt::Key_Up);
    EXPECT_TRUE(window->Butab->hasFocus());
    EXPECT_TRUE(window->isVisible());
}

TEST(MoveKeys, EachKeyIsOneMoveAndNoneIsTakenTwice) {
    std::vector<std::tuple<int, bool>> seen;
    for (const MoveKeyRow& row : moveKeys()) {
        for (int key : {row.latin, row.greek}) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), std::tuple{key, row.shift}), 0);
            seen.emplace_back(key, row.shift);
            const QKeyEvent event(QEvent::KeyPress, key,
                                  row.shift ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_EQ(moveKeyOf(event), row.move);
        }
        // The window's own letters keep their meanings: the hint, the table,
        // the row and the reveal sequence.
        for (int taken : {Qt::Key_H, Qt::Key_T, Qt::Key_X, Qt::Key_K, Qt::Key_U, Qt::Key_B})
            EXPECT_NE(row.latin, taken);
    }
    const QKeyEvent withCtrl(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(moveKeyOf(withCtrl), MoveKey::None);
}
