// Whole games played with key events alone, and the keys of the table.
#include "KeyboardFixture.h"
#include "keys/KeyboardMark.h"
#include "table/PlayerTurn.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWindow>

namespace {

// Counts what the person's side did over all the games. The test stops early once every count is
// above zero and fails if one is still zero at the end, so a kind of move that never came up
// cannot pass unnoticed.
struct Tally {
    int lays = 0, draws = 0, passes = 0, chainsPaid = 0, eightsAgain = 0, acesChosen = 0;
};

} // namespace

class KeyboardGameTest : public KeyboardTest {
protected:
    // Narrower than matchesTop: an ace is held back while an ace lies on top, even where
    // matchesTop would accept it.
    bool layable(int id) {
        const CardSlot& card = t().Cards[id];
        return matchesTop(t(), id) && !(card.Value == 1 && t().Cards[t().TopCard].Value == 1);
    }

    // Where the mark is, the focus is, and the marked card stands raised in
    // its frame.
    void expectMarkConsistent() {
        // Until the keyboard is used for play there is no mark to compare, so this can be called
        // after every step, whoever's turn it is.
        if (!play().inUse()) return;
        const int id = play().markedCard();
        const KeyboardMark& mark = play().mark();
        ASSERT_TRUE(mark.isVisible());
        // Card number 0 means the mark is on the pass button; cards are looked up only with other
        // numbers.
        if (id == 0) {
            EXPECT_TRUE(window->passb->hasFocus());
            EXPECT_TRUE(mark.geometry().contains(window->passb->geometry()));
            return;
        }
        const TCards* card = window->Cards[id];
        EXPECT_TRUE(card->hasFocus())
            << "active "
            << (QApplication::activeWindow()
                    ? QApplication::activeWindow()->metaObject()->className()
                    : "none")
            << " fw "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "none")
            << (window->focusWidget() == card);
        EXPECT_TRUE(card->isVisible());
        // The table keeps the unraised place of the card. Only the widget is moved up by kRaise,
        // so the two differ by exactly that much.
        EXPECT_EQ(card->pos(),
                  QPoint(t().Cards[id].Left, t().Cards[id].Top - KeyboardPlay::kRaise));
        EXPECT_TRUE(mark.geometry().contains(card->geometry()));
    }

    // Makes one move per call, so that the caller can check the mark after each. An open chain of
    // sevens comes first, then laying a card, then drawing, and passing last.
    void personMoves(Tally& tally) {
        const std::vector<int> ids = row();
        if (t().SevenCount > 0) {
            // Equality means that nothing of the chain has been paid yet. With two sevens 4 cards
            // are owed and another seven may be laid; after one draw 3 are owed, 3 differs from 4,
            // and this is skipped.
            if (t().SevenDraw == 2 * t().SevenCount)
                for (int id : ids)
                    if (t().Cards[id].Value == 7) return lay(id, tally);
            if (t().NextDraw != 0) {
                // Paying the chain: one Enter on the deck card per card owed.
                markDeck();
                const int owed = t().SevenDraw, held = t().PlayerCount;
                press(Qt::Key_Return);
                ASSERT_EQ(t().PlayerCount, held + 1);
                ASSERT_EQ(t().SevenDraw, owed - 1);
                // Counts the chain once, at the draw that closes it, and not once per card paid.
                if (t().SevenCount == 0) ++tally.chainsPaid;
                ++tally.draws;
                return;
            }
        }
        int best = 0;
        for (int id : ids) {
            if (!layable(id) || (t().SevenCount > 0 && t().Cards[id].Value != 7)) continue;
            const int value = t().Cards[id].Value;
            // Eights rank first and aces next because the tally needs both, and the strict
            // comparison keeps the first of equals. If 5, ace and 8 can all be laid, best goes
            // from 5 to the ace to 8.
            const auto rank = [](int v) { return v == 8 ? 0 : v == 1 ? 1 : 2; };
            if (best == 0 || rank(value) < rank(t().Cards[best].Value)) best = id;
        }
        // A seven is held back while a chain is partly paid, for example with 3 owed for two
        // sevens. With both numbers at 0 the condition lets it through.
        if (best != 0 && !(t().SevenDraw != 2 * t().SevenCount && t().Cards[best].Value == 7))
            return lay(best, tally);
        if (!t().HasDrawn && t().NextDraw != 0) {
            markDeck();
            press(Qt::Key_Space);
            EXPECT_TRUE(t().HasDrawn);
            ++tally.draws;
            return;
        }
        markPass();
        // Taken before the key press, so that a refused pass can be shown to have opened exactly
        // one more message.
        const std::size_t boxes = prompts.shown.size();
        press(Qt::Key_Return);
        if (t().HasDrawn) {
            // Not allowed yet (a chain was just paid): the refusal of a click.
            ASSERT_EQ(prompts.shown.size(), boxes + 1);
            EXPECT_EQ(prompts.lastText(),
                      QStringLiteral("Πρέπει να τραβήξεις φύλλο για να πας πάσο."));
            return;
        }
        EXPECT_FALSE(t().PlayersTurn);
        ++tally.passes;
    }

    void lay(int id, Tally& tally) {
        const int value = t().Cards[id].Value;
        const bool chooser = value == 1 && t().PlayerCount > 1;
        if (chooser)
            whenModal([this](QWidget* dialog) {
                ASSERT_EQ(dialog, &window->Form2());
                // Clubs, diamonds, spades, hearts: it opens on the suit
                // chosen last; from the first, two to the right.
                press(Qt::Key_Home);
                press(Qt::Key_Right);
                press(Qt::Key_Right);
                press(Qt::Key_Return);
            });
        const int held = t().PlayerCount;
        markRowCard(id);
        press(Qt::Key_Return);
        if (chooser) {
            // What the window manager does when a dialog closes.
            window->windowHandle()->requestActivate();
            ASSERT_TRUE(
                QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
        }
        if (!t().GameActive) return;
        if (held == 1 && t().PlayerCount != held) {
            // The last card: the round ended and the next one is dealt.
            ++tally.lays;
            return;
        }
        if (t().PlayerCount == held) {
            // A refused card: the same as a click, the pile unchanged.
            EXPECT_NE(t().TopCard, id);
            return;
        }
        ASSERT_EQ(t().PlayerCount, held - 1);
        EXPECT_EQ(t().TopCard, id);
        ++tally.lays;
        if (value == 8) {
            EXPECT_TRUE(t().PlayersTurn);
            ++tally.eightsAgain;
        }
        if (chooser) {
            EXPECT_EQ(t().Cards[id].Suit, csSpades);
            ++tally.acesChosen;
        }
    }
};

TEST_F(KeyboardGameTest, WholeGamesArePlayedWithKeysAlone) {
    window->N501->trigger();
    startGameByKeys();
    // Started by a key: the keyboard plays on the row from the first deal.
    EXPECT_TRUE(play().inUse());
    EXPECT_TRUE(play().mark().isVisible());

    Tally tally;
    int games = 0, steps = 0;
    while (games < 6 && steps < 20000) {
        ++steps;
        if (!t().GameActive) {
            ++games;
            if (tally.lays && tally.draws && tally.passes && tally.chainsPaid &&
                tally.eightsAgain && tally.acesChosen)
                break;
            // The mark leaves with the game; Enter on "Αρχή" deals again.
            EXPECT_FALSE(play().mark().isVisible());
            EXPECT_TRUE(window->Button1->hasFocus());
            press(Qt::Key_Return);
            ASSERT_TRUE(t().GameActive);
            continue;
        }
        if (t().PlayersTurn) {
            personMoves(tally);
            if (HasFatalFailure()) return;
        } else {
            window->Timer1Timer();
        }
        expectMarkConsistent();
    }
    EXPECT_GT(tally.lays, 0);
    EXPECT_GT(tally.draws, 0);
    EXPECT_GT(tally.passes, 0);
    EXPECT_GT(tally.chainsPaid, 0);
    EXPECT_GT(tally.eightsAgain, 0);
    EXPECT_GT(tally.acesChosen, 0);
    EXPECT_EQ(prompts.suitChoices, tally.acesChosen);
}
