// The keys of the table, of the choosers and of the options menu, and the
// keys that keep the meanings they had before keyboard play.
#include "KeyboardFixture.h"
#include "cardctl/CardMotion.h"
#include "dialogs/BackChooser.h"
#include "keys/CardPicker.h"
#include "keys/KeyboardMark.h"
#include "table/Layout.h"
#include "table/Seat.h"

#include <QAction>
#include <QMenu>

TEST_F(TableKeysTest, ArrowsHomeAndEndWalkTheRowUpAndDownSwitchPlaces) {
    // A game started by a key: the keyboard is on the row, not on the
    // button that now ends the game.
    const std::vector<int> ids = row();
    ASSERT_EQ(ids.size(), 7u);
    EXPECT_TRUE(play().mark().isVisible());
    // On the first card that fits, if one does, so that Enter plays.
    const auto fits = std::find_if(ids.begin(), ids.end(),
                                   [this](int id) { return mayLay(t(), Side::Person, id); });
    const int first = fits != ids.end() ? *fits : ids[0];
    EXPECT_EQ(play().markedCard(), first);
    EXPECT_TRUE(window->Cards[first]->hasFocus());
    press(Qt::Key_Home);

    // "Πάσο" is in the arrows' path once the turn's card is drawn (before,
    // see move_keys_test); the draw itself is not under test here.
    t().HasDrawn = true;

    struct Step {
        Qt::Key key;
        KeyboardPlay::Place place;
        int rowIndex; // -1: not on the row
    };
    const Step steps[] = {
        {Qt::Key_Right, KeyboardPlay::Place::Row, 1},
        {Qt::Key_Right, KeyboardPlay::Place::Row, 2},
        {Qt::Key_End, KeyboardPlay::Place::Row, 6},
        {Qt::Key_Right, KeyboardPlay::Place::Row, 6}, // no wrapping at the ends
        {Qt::Key_Left, KeyboardPlay::Place::Row, 5},
        {Qt::Key_Up, KeyboardPlay::Place::Deck, -1},
        {Qt::Key_Up, KeyboardPlay::Place::Deck, -1},
        {Qt::Key_Down, KeyboardPlay::Place::Row, 5}, // back where it was
        {Qt::Key_Home, KeyboardPlay::Place::Row, 0},
        {Qt::Key_Left, KeyboardPlay::Place::Row, 0},
        {Qt::Key_Down, KeyboardPlay::Place::Pass, -1},
        {Qt::Key_Up, KeyboardPlay::Place::Row, 0},
        {Qt::Key_Down, KeyboardPlay::Place::Pass, -1},
        {Qt::Key_End, KeyboardPlay::Place::Row, 6},
    };
    for (const Step& s : steps) {
        press(s.key);
        SCOPED_TRACE(testing::Message() << "after key " << std::hex << s.key);
        ASSERT_EQ(play().place(), s.place);
        if (s.place == KeyboardPlay::Place::Row) {
            EXPECT_EQ(play().markedCard(), ids[std::size_t(s.rowIndex)]);
            EXPECT_TRUE(window->Cards[ids[std::size_t(s.rowIndex)]]->hasFocus());
        } else if (s.place == KeyboardPlay::Place::Deck) {
            EXPECT_EQ(play().markedCard(), t().NextDraw);
            EXPECT_TRUE(window->Cards[t().NextDraw]->hasFocus());
        } else {
            EXPECT_TRUE(window->passb->hasFocus());
        }
    }
}

TEST_F(TableKeysTest, TheMarkStaysSensibleWhenTheRowChanges) {
    faces({{csClubs, 9}, {csHearts, 5}, {csClubs, 10}});
    const int five = t().PlayerHand[2];
    std::vector<int> ids = row();
    const auto at = std::find(ids.begin(), ids.end(), five) - ids.begin();
    markRowCard(five);
    press(Qt::Key_Return);
    ASSERT_EQ(t().TopCard, five);
    // The next card of the row takes the laid card's place under the mark.
    ids.erase(ids.begin() + at);
    EXPECT_EQ(play().markedCard(), ids[std::size_t(std::min<long>(at, long(ids.size()) - 1))]);
    const int marked = play().markedCard();

    while (!t().PlayersTurn && t().GameActive)
        window->Timer1Timer();
    ASSERT_TRUE(t().GameActive);
    // At the person's turn the mark waits on a move that may be made: the
    // marked card if it fits, else the first card of the row that fits,
    // else the deck; a card drawn by the computer changes nothing of that.
    const std::vector<int> now = row();
    const bool keeps =
        std::find(now.begin(), now.end(), marked) != now.end() && mayLay(t(), Side::Person, marked);
    const auto fitting = std::find_if(now.begin(), now.end(),
                                      [this](int id) { return mayLay(t(), Side::Person, id); });
    const int waiting = keeps ? marked : fitting != now.end() ? *fitting : t().NextDraw;
    if (waiting == 0) { // nothing to draw and nothing that fits
        EXPECT_EQ(play().place(), KeyboardPlay::Place::Pass);
        return;
    }
    EXPECT_EQ(play().markedCard(), waiting);
    EXPECT_TRUE(window->Cards[waiting]->hasFocus());
    if (waiting != t().NextDraw) {
        markDeck();
        press(Qt::Key_Down);
        EXPECT_EQ(play().markedCard(), waiting) << "back where it was";
    }
}

TEST_F(TableKeysTest, EnterAndSpaceGiveWhatAClickGives) {
    faces({{csClubs, 9}, {csHearts, 5}});
    // A card that does not go: nothing, as with a click.
    markRowCard(t().PlayerHand[1]);
    press(Qt::Key_Space);
    EXPECT_EQ(t().PlayerCount, 7);
    EXPECT_TRUE(prompts.shown.empty());

    // "Πάσο" before a draw, reached by Tab: the click's refusal.
    window->passb->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Πρέπει να τραβήξεις φύλλο για να πας πάσο."));
    EXPECT_TRUE(t().PlayersTurn);

    // A chain of one seven: a matching card that is not a 7 is refused with
    // the number owed.
    t().SevenCount = 1;
    t().SevenDraw = 2;
    markRowCard(t().PlayerHand[2]);
    press(Qt::Key_Return);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Πρέπει να ρίξεις 7 ή να πάρεις 2 φύλλα"));
    markDeck();
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    EXPECT_EQ(t().SevenCount, 0);
    EXPECT_EQ(t().PlayerCount, 9);
    EXPECT_FALSE(t().HasDrawn) << "paying a chain is not the turn's draw";
}

TEST_F(TableKeysTest, OldMeaningsWin) {
    // Tab goes round the buttons and the table, the table after "Πάσο".
    window->Button1->setFocus();
    const QWidget* order[] = {window->optb, window->Buthelp, window->Butab, window->exitb,
                              window->passb};
    for (const QWidget* next : order) {
        press(Qt::Key_Tab);
        EXPECT_TRUE(next->hasFocus());
    }
    EXPECT_FALSE(play().inUse());
    press(Qt::Key_Tab);
    EXPECT_TRUE(play().inUse()) << "Tab into the table shows the mark";
    EXPECT_TRUE(window->Cards[play().markedCard()]->hasFocus());
    press(Qt::Key_Tab);
    EXPECT_TRUE(window->Button1->hasFocus());
    EXPECT_FALSE(play().mark().isVisible()) << "the mark leaves with the focus";
    press(Qt::Key_Backtab);
    EXPECT_TRUE(play().inUse());

    // Typed characters reach the window's handler from a card: the reveal
    // sequence, and H, which the hint uses.
    ASSERT_FALSE(t().CheatOn);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("kub"));
    EXPECT_TRUE(t().CheatOn);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::NoModifier);
    EXPECT_EQ(t().KeyBuf.back(), U'h');

    // Enter presses a focused button.
    window->Button1->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("Θέλετε να τελειώσετε το παιχνίδι;"));

    // Escape on a card asks to leave.
    press(Qt::Key_Right);
    ASSERT_TRUE(play().inUse());
    press(Qt::Key_Escape);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("Θέλετε να αφήσετε το παιχνίδι;"));
    EXPECT_TRUE(window->isVisible()) << "answered No";
}

TEST_F(TableKeysTest, MenuKeyAndShiftF10OpenTheOptionsMenu) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool fromButton;
    };
    for (const Case& c : {Case{"Menu on a card", Qt::Key_Menu, Qt::NoModifier, false},
                          Case{"Shift+F10 on a card", Qt::Key_F10, Qt::ShiftModifier, false},
                          Case{"Menu on a button", Qt::Key_Menu, Qt::NoModifier, true},
                          Case{"Shift+F10 on a button", Qt::Key_F10, Qt::ShiftModifier, true}}) {
        SCOPED_TRACE(c.name);
        if (c.fromButton)
            window->Buthelp->setFocus();
        else
            press(Qt::Key_Right);
        press(c.key, c.modifiers);
        EXPECT_TRUE(window->PopMenu1->isVisible());
        window->PopMenu1->close();
    }
    // Its items work from the keyboard: the limit of 50.
    press(Qt::Key_Menu);
    ASSERT_TRUE(window->PopMenu1->isVisible());
    QWidget* menu = window->PopMenu1;
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(window->PopMenu1->activeAction(), window->N1->menuAction());
    QTest::keyClick(menu, Qt::Key_Right);
    ASSERT_TRUE(window->N1->isVisible());
    QTest::keyClick(window->N1, Qt::Key_Return); // its first item, 50

    EXPECT_EQ(t().GameLimit, 50);
}

TEST_F(TableKeysTest, PointingAtACardTheDeckOrPassShowsTheMarkAndEnterActsThere) {
    faces({{csHearts, 5}});
    window->pointAtPass();
    EXPECT_TRUE(play().mark().isVisible());
    EXPECT_TRUE(window->passb->hasFocus());

    window->pointAtDeck();
    EXPECT_EQ(play().markedCard(), t().NextDraw);
    press(Qt::Key_Return);
    EXPECT_TRUE(t().HasDrawn);

    const int five = t().PlayerHand[1];
    window->pointAtCard(five);
    EXPECT_EQ(play().markedCard(), five);
    EXPECT_TRUE(window->Cards[five]->hasFocus());
    press(Qt::Key_Return);
    EXPECT_EQ(t().TopCard, five);
}

TEST_F(KeyboardTest, ChoosersTakeArrowsEnterSpaceAndEscape) {
    TForm2& suits = window->Form2();
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        std::optional<TCardSuit> chosen;
    };
    const Case cases[] = {
        {"Enter on the first", {Qt::Key_Return}, csClubs},
        {"Right twice then Space", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}, csSpades},
        {"Down walks too", {Qt::Key_Down, Qt::Key_Return}, csDiamonds},
        {"End", {Qt::Key_End, Qt::Key_Return}, csHearts},
        {"Left stops at the first", {Qt::Key_Left, Qt::Key_Return}, csClubs},
        {"Escape closes without a choice", {Qt::Key_Right, Qt::Key_Escape}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        whenModal([&](QWidget* dialog) {
            EXPECT_EQ(dialog, &suits);
            for (Qt::Key key : c.keys)
                press(key);
        });
        EXPECT_EQ(suits.choose(), c.chosen);
    }
    // It opens on the suit chosen last, which Escape leaves to the Ace.
    whenModal([&](QWidget*) {
        EXPECT_EQ(suits.picker().current(), 2);
        press(Qt::Key_Return);
    });
    EXPECT_EQ(suits.choose(false, csSpades), std::optional<TCardSuit>(csSpades));

    // The back chooser: six in a row, Down goes to the row below; it starts
    // on the back in use.
    t().BackStyle = 2;
    TForm4& backs = window->Form4();
    whenModal([&](QWidget*) {
        EXPECT_FALSE(backs.picker().markShown()) << "no mark until a key is used";
        press(Qt::Key_Down);
        EXPECT_TRUE(backs.picker().markShown());
        press(Qt::Key_Right);
        press(Qt::Key_Space);
    });
    window->trapm1Click();
    EXPECT_EQ(t().BackStyle, 9);
    whenModal([&](QWidget*) { press(Qt::Key_Escape); });
    window->trapm1Click();
    EXPECT_EQ(t().BackStyle, 9);
}

namespace {

int distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

QColor average(const QImage& image) {
    qint64 r = 0, g = 0, b = 0;
    const qint64 n = qint64(image.width()) * image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
        }
    return QColor(int(r / n), int(g / n), int(b / n));
}

} // namespace

TEST_F(TableKeysTest, TheMarkStandsOutOnEveryTableColourAndBack) {
    const QColor colours[] = {QColor(0, 128, 0),   Qt::black,         Qt::white,
                              QColor(255, 221, 0), QColor(0, 0, 128), QColor(128, 128, 128)};
    for (const QColor& colour : colours) {
        window->chooseColor = [colour](const QColor&) { return colour; };
        window->colormClick();
        for (int back = 1; back <= 12; ++back) {
            SCOPED_TRACE(testing::Message() << colour.name().toStdString() << " back " << back);
            t().BackStyle = back;
            ApplyBackStyle(t());
            window->render();
            window->pointAtDeck();
            const QImage shot = window->grab().toImage();
            const QRect frame = play().mark().geometry();
            const TCards* deck = window->Cards[t().NextDraw];
            const QColor design = average(shot.copy(deck->geometry().adjusted(4, 4, -4, -4)));
            const int y = frame.center().y();
            const QColor outer = shot.pixelColor(frame.left() + 1, y);
            const QColor inner = shot.pixelColor(frame.left() + KeyboardMark::kBand + 1, y);
            EXPECT_GE(std::max(distance(outer, colour), distance(inner, colour)), 300)
                << "against the table";
            EXPECT_GE(std::max(distance(outer, design), distance(inner, design)), 200)
                << "against the back";
            EXPECT_GE(distance(outer, inner), 400) << "two contrasting bands";
        }
    }
}

// With cards travelling: a card the mark comes to while it is on its way
// lands lifted over the cards of the row, not back under the neighbour it
// lay under when it set off (a lower id lies over a higher one).
TEST_F(KeyboardTest, ACardLiftedInTheAirLandsOverItsNeighbours) {
    window->motion().setEnabled(true);
    startGameByKeys();
    const std::vector<int> ids = row();
    ASSERT_GE(ids.size(), 3u);
    const int id = ids[2];
    TCards* card = window->Cards[id];
    ASSERT_TRUE(window->motion().isMoving(card));
    const QPoint deck = card->pos();
    // The deal sets it off; the mark comes to it before it lands.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->pos() != deck; }, 10'000));
    press(Qt::Key_Right);
    press(Qt::Key_Home);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    ASSERT_EQ(play().markedCard(), id);
    ASSERT_TRUE(window->motion().isMoving(card)) << "landed before the mark came";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->motion().anyMoving(); }, 10'000));

    const QObjectList& stack = window->children(); // bottom to top
    const qsizetype at = stack.indexOf(card);
    for (int other : row()) {
        if (other == id) continue;
        EXPECT_LT(stack.indexOf(window->Cards[other]), at) << other;
    }
    EXPECT_EQ(card->pos(), window->toWindow(QPoint(t().Cards[id].Left,
                                                   t().Cards[id].Top - KeyboardPlay::kRaise)));
}

// However a key starts the game from "Αρχή" (Enter, Space, or its own key
// F2), the keyboard is on the row at the first deal, never left on the
// button that now ends the game.
TEST_F(KeyboardTest, AGameStartedByAnyKeyOfTheStartButtonStartsOnTheRow) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_F2}) {
        SCOPED_TRACE(key);
        prompts.nameAnswers.push_back(QStringLiteral("Νίκος"));
        window->Button1->setFocus();
        press(key);
        ASSERT_TRUE(t().GameActive);
        EXPECT_TRUE(play().inUse());
        EXPECT_FALSE(window->Button1->hasFocus());
        const int marked = play().markedCard();
        ASSERT_NE(marked, 0);
        EXPECT_TRUE(window->Cards[marked]->hasFocus());
        // Ended as the person would: its button, answered Yes.
        prompts.yesNoAnswers.push_back(true);
        window->Button1->click();
        ASSERT_FALSE(t().GameActive);
    }
}
