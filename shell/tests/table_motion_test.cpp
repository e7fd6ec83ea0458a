// Cards travelling on the main window: what the eye sees of a move, never
// what the rules do. Waits only let movements happen or end; how long one
// took is never asserted.
#include "MainWindowFixture.h"
#include "cardctl/CardMotion.h"
#include "cardctl/MotionSwitch.h"
#include "keys/KeyboardPlay.h"
#include "table/Layout.h"
#include "table/PlayerTurn.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

QPoint onTable(const TForm1& w, const CardSlot& slot) {
    return w.toWindow(QPoint(slot.Left, slot.Top));
}

// Strictly between a and b on both axes that differ.
bool between(QPoint p, QPoint a, QPoint b) {
    auto inside = [](int v, int x, int y) {
        return x == y ? v == x : (v > std::min(x, y) && v < std::max(x, y));
    };
    return inside(p.x(), a.x(), b.x()) && inside(p.y(), a.y(), b.y());
}

// The card drawn over all the others of the table.
const TCards* topmostCard(const TForm1& w) {
    const TCards* top = nullptr;
    for (const QObject* child : w.children())
        if (const auto* card = qobject_cast<const TCards*>(child); card && card->isVisible())
            top = card;
    return top;
}

QAction* motionItem(const TForm1& w) {
    for (QAction* action : w.PopMenu1->actions())
        if (action->text() == QStringLiteral("Κίνηση καρτών")) return action;
    return nullptr;
}

} // namespace

TEST_F(MainWindowTest, TheMotionItemKeepsThePersonsChoiceForTheNextStart) {
    QAction* item = motionItem(*window);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked()) << "movements are on unless turned off";
    item->trigger();
    EXPECT_FALSE(window->motionSwitch().chosen());

    TForm1 next(library, prompts, random, clock);
    ASSERT_TRUE(motionItem(next));
    EXPECT_FALSE(motionItem(next)->isChecked());
    motionItem(next)->trigger();
    EXPECT_TRUE(next.motionSwitch().chosen());
}

class TableMotionTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window->N501->trigger();
        for (int i = 0; i < 400; ++i)
            prompts.suitAnswers.push_back(TCardSuit(i % 4));
        window->motion().setEnabled(true);
        showWindow();
    }
    CardMotion& motion() { return window->motion(); }
    bool waitUntilStill() {
        return QTest::qWaitFor([this] { return !motion().anyMoving(); }, 10'000);
    }
    // Ticks the computer, movements ended after each, until it is the
    // person's turn.
    void untilPersonsTurn() {
        for (int i = 0; i < 20 && t().GameActive && !t().PlayersTurn; ++i) {
            window->Timer1Timer();
            motion().finishAll();
        }
        ASSERT_TRUE(t().PlayersTurn);
    }
};

TEST_F(TableMotionTest, ADealSetsOffCardByCardAndEndsInPlaceUnmarked) {
    startGame();
    const QPoint deck = window->toWindow(QPoint(kDeckLeft, deckTop(t())));
    for (int id = 1; id <= 14; ++id) {
        EXPECT_TRUE(motion().isMoving(window->Cards[id])) << id;
        EXPECT_EQ(window->Cards[id]->pos(), deck) << id;
        EXPECT_EQ(motion().target(window->Cards[id]), onTable(*window, t().Cards[id])) << id;
    }
    EXPECT_TRUE(motion().isMoving(window->PileCards[1]));
    EXPECT_FALSE(motion().isMoving(window->Cards[16])) << "the deck card stays";
    // The first card is on its way while the last still waits at the deck.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Cards[1]->pos() != deck; }, 10'000));
    EXPECT_EQ(window->Cards[14]->pos(), deck);

    ASSERT_TRUE(waitUntilStill());
    for (int id = 1; id <= 14; ++id) {
        EXPECT_EQ(window->Cards[id]->pos(), onTable(*window, t().Cards[id])) << id;
        EXPECT_FALSE(window->Cards[id]->turn()) << id;
        EXPECT_FALSE(window->Cards[id]->recent()) << id;
    }
    EXPECT_EQ(window->PileCards[1]->pos(), onTable(*window, t().PileCards[1]));
    EXPECT_FALSE(window->PileCards[1]->recent());
}

TEST_F(TableMotionTest, ADrawTravelsFromTheDeckTurningFaceUpAndStaysMarkedUntilTheNextMove) {
    startGame();
    motion().finishAll();
    untilPersonsTurn();
    const int id = t().NextDraw;
    TCards* card = window->Cards[id];
    const QPoint deck = card->pos();
    QTest::mouseClick(card, Qt::LeftButton);
    ASSERT_EQ(t().PlayerHand[t().PlayerCount], id) << "the rules did not wait";
    const QPoint place = onTable(*window, t().Cards[id]);
    EXPECT_EQ(card->pos(), deck);
    EXPECT_EQ(motion().target(card), place);
    EXPECT_EQ(card->turn(), 0.0) << "leaves the deck showing its back";
    EXPECT_TRUE(card->recent());

    ASSERT_TRUE(QTest::qWaitFor([&] { return card->pos() != deck; }, 10'000));
    if (motion().isMoving(card)) {
        EXPECT_TRUE(between(card->pos(), deck, place)) << card->pos().x() << "," << card->pos().y();
    }
    ASSERT_TRUE(waitUntilStill());
    EXPECT_EQ(card->pos(), place);
    EXPECT_FALSE(card->turn());
    EXPECT_TRUE(card->recent()) << "marked until the next move";

    window->render();
    EXPECT_TRUE(card->recent()) << "a render without a move keeps the mark";
    QTest::mouseClick(window->passb, Qt::LeftButton);
    EXPECT_FALSE(card->recent());
}

TEST_F(TableMotionTest, TheComputersLayFliesFromItsRowTurningFaceUpAndIsMarked) {
    startGame();
    motion().finishAll();
    for (int tick = 0; tick < 60; ++tick) {
        if (t().PlayersTurn) {
            // The person draws and passes, so that the computer plays on.
            if (!t().HasDrawn && t().NextDraw != 0) window->FormClick(t().NextDraw);
            window->passbClick();
            motion().finishAll();
            continue;
        }
        std::array<QPoint, kCardCount + 1> seen{};
        for (int id = 1; id <= kCardCount; ++id)
            seen[id] = window->Cards[id]->pos();
        const int top = t().TopCard;
        window->Timer1Timer();
        window->Timer1->stop();
        if (t().TopCard == top || !t().GameActive || t().PileShown < 1) {
            motion().finishAll();
            continue;
        }
        TCards* pile = window->PileCards[t().PileShown];
        const CardSlot& laid = t().Cards[t().TopCard];
        ASSERT_TRUE(motion().isMoving(pile));
        EXPECT_EQ(topmostCard(*window), pile) << "above every card it passes";
        EXPECT_EQ(pile->pos(), seen[t().TopCard]) << "sets off where the card was seen";
        EXPECT_EQ(pile->turn(), 0.0) << "shows its back first";
        EXPECT_EQ(pile->CardBackStyle(), laid.CardBackStyle);
        // The pile's own slots are always face up and keep the first back;
        // a render in the air, as a key or a tick makes, keeps the back the
        // card was seen with.
        ASSERT_NE(t().PileCards[t().PileShown].CardBackStyle, laid.CardBackStyle);
        window->render();
        EXPECT_EQ(pile->CardBackStyle(), laid.CardBackStyle);
        EXPECT_TRUE(pile->recent());
        EXPECT_TRUE(window->Cards[t().TopCard]->isHidden());
        ASSERT_TRUE(waitUntilStill());
        EXPECT_EQ(pile->pos(), onTable(*window, t().PileCards[t().PileShown]));
        EXPECT_FALSE(pile->turn());
        EXPECT_EQ(pile->State(), ctFront);
        EXPECT_EQ(pile->Value(), laid.Value);
        return;
    }
    FAIL() << "the computer never laid a card";
}

TEST_F(TableMotionTest, ACardLaidOnAFullPileFliesOverThePilesTopCardSlidingAside) {
    startGame();
    motion().finishAll();
    for (int lay = 0; lay < 12; ++lay) {
        untilPersonsTurn();
        const bool full = t().PileShown == 3;
        // The person's first card fits the pile's top.
        const int top = t().Cards[t().TopCard].Value;
        const int value = top == 7 || top == 8 || top == 1 ? 5 : top;
        putFaces(*window, {{csClubs, value}});
        t().Cards[t().TopCard].Value = value;
        window->render();
        const int id = t().PlayerHand[1];
        window->FormClick(id);
        window->Timer1->stop();
        if (t().TopCard != id || !full) {
            motion().finishAll();
            continue;
        }
        TCards* laid = window->PileCards[3];
        ASSERT_TRUE(motion().isMoving(laid));
        ASSERT_TRUE(motion().isMoving(window->PileCards[2])) << "the old top slides aside";
        EXPECT_EQ(topmostCard(*window), laid);
        ASSERT_TRUE(waitUntilStill());
        const QObjectList& order = window->children();
        for (int i = 1; i <= 2; ++i)
            EXPECT_GT(order.indexOf(laid), order.indexOf(window->PileCards[i]))
                << "lands on top of the pile";
        return;
    }
    FAIL() << "the pile was never full";
}

// A card still on its way when the next move re-places it goes on from
// where it is seen, to its newest place.
TEST_F(TableMotionTest, ACardOvertakenInTheAirGoesOnFromWhereItIsToItsNewPlace) {
    startGame();
    motion().finishAll();
    untilPersonsTurn();
    // A chain of one seven to pay: two cards, one click each.
    t().SevenCount = 1;
    t().SevenDraw = 2;
    window->render();

    // The newest card of the row makes room for the first card drawn, and
    // is still on its way when the second comes and the row is laid out
    // again.
    const int glider = t().PlayerHand[t().PlayerCount];
    TCards* card = window->Cards[glider];
    const QPoint start = card->pos();
    QTest::mouseClick(window->Cards[t().NextDraw], Qt::LeftButton);
    const QPoint first = motion().target(card);
    ASSERT_NE(first, start);
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->pos() != start; }, 10'000));
    if (!motion().isMoving(card)) GTEST_SKIP() << "the machine was too slow to catch it in the air";
    const QPoint inTheAir = card->pos();
    QTest::mouseClick(window->Cards[t().NextDraw], Qt::LeftButton);
    ASSERT_EQ(t().SevenDraw, 0) << "paid";
    const QPoint last = onTable(*window, t().Cards[glider]);
    ASSERT_NE(last, first) << "the row laid out again";
    EXPECT_EQ(card->pos(), inTheAir) << "no jump back, nor on to the old place";
    EXPECT_EQ(motion().target(card), last);
    ASSERT_TRUE(waitUntilStill());
    EXPECT_EQ(card->pos(), last);
}

TEST_F(TableMotionTest, MovementsOffPutEveryCardInPlaceAtOnceButStillMark) {
    window->motion().setEnabled(false);
    startGame();
    EXPECT_FALSE(motion().anyMoving());
    untilPersonsTurn();
    const int id = t().NextDraw;
    QTest::mouseClick(window->Cards[id], Qt::LeftButton);
    EXPECT_FALSE(motion().anyMoving());
    EXPECT_EQ(window->Cards[id]->pos(), onTable(*window, t().Cards[id]));
    EXPECT_FALSE(window->Cards[id]->turn());
    EXPECT_TRUE(window->Cards[id]->recent());
}

// Two windows on the same seed play the same game, one with movements and
// one without, the moves coming faster than the movements end; whatever is
// in the air, every card goes where the still window shows it, and stands
// there once the movements end.
class TwoWindows : public ::testing::Test {
protected:
    struct Side {
        explicit Side(const QString& folder)
            : window(library, prompts, random, clock, folder + QStringLiteral("/pl.dat")) {}
        ScriptedPrompts prompts;
        CardLibrary library;
        MersenneSource random;
        SteppingClock clock;
        TForm1 window;
    };
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        for (const char* name : {"moving", "still"}) {
            ASSERT_TRUE(QDir(home.path()).mkpath(QString::fromLatin1(name)));
            sides.push_back(std::make_unique<Side>(home.filePath(QString::fromLatin1(name))));
            Side& side = *sides.back();
            side.prompts.nameAnswers.push_back(QStringLiteral("Νίκος"));
            for (int i = 0; i < 2000; ++i)
                side.prompts.suitAnswers.push_back(TCardSuit(i % 4));
            side.window.N501->trigger();
        }
        moving().motion().setEnabled(true);
        still().motion().setEnabled(false);
        for (auto& side : sides)
            side->window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&moving()));
    }
    TForm1& moving() { return sides[0]->window; }
    TForm1& still() { return sides[1]->window; }

    // Where a widget of the moving window disagrees with the still one:
    // while cards travel, where they are going; once still, where they are.
    std::string disagreement(bool atRest) {
        auto differ = [&](const TCards* a, const TCards* b) {
            const QPoint at = atRest ? a->pos() : moving().motion().target(a);
            return a->isHidden() != b->isHidden() || (!a->isHidden() && at != b->pos()) ||
                   a->State() != b->State() || a->Suit() != b->Suit() || a->Value() != b->Value() ||
                   a->recent() != b->recent() || (atRest && a->turn().has_value());
        };
        for (int id = 1; id <= kCardCount; ++id)
            if (differ(moving().Cards[id], still().Cards[id])) return "card " + std::to_string(id);
        for (int i = 1; i <= 3; ++i)
            if (differ(moving().PileCards[i], still().PileCards[i]))
                return "pile card " + std::to_string(i);
        return {};
    }

    TemporaryHome home;
    std::vector<std::unique_ptr<Side>> sides;
};

TEST_F(TwoWindows, MovesFasterThanTheMovementsEndLeaveEveryCardWhereTheStillWindowHasIt) {
    for (auto& side : sides)
        QTest::mouseClick(side->window.Button1, Qt::LeftButton);
    ASSERT_TRUE(moving().table().GameActive);
    std::uint32_t lcg = 12345;
    auto next = [&lcg](std::uint32_t below) {
        lcg = lcg * 1664525u + 1013904223u;
        return (lcg >> 8) % below;
    };
    int moves = 0;
    for (; moves < 3000 && moving().table().GameActive; ++moves) {
        const Table& t = moving().table();
        // The same act on both windows, chosen from the moving one's table.
        std::function<void(TForm1&)> act;
        if (!t.PlayersTurn) {
            act = [](TForm1& w) { w.Timer1Timer(); };
        } else {
            int lay = 0;
            for (int i = t.PlayerCount; i >= 1 && lay == 0; --i)
                if (const int id = t.PlayerHand[i];
                    matchesTop(t, id) && t.SevenDraw == 0 &&
                    !(t.Cards[id].Value == 1 && t.Cards[t.TopCard].Value == 1))
                    lay = id;
            if (lay != 0)
                act = [lay](TForm1& w) { QTest::mouseClick(w.Cards[lay], Qt::LeftButton); };
            else if ((!t.HasDrawn || t.SevenDraw > 0) && t.NextDraw != 0)
                act = [id = t.NextDraw](TForm1& w) {
                    QTest::mouseClick(w.Cards[id], Qt::LeftButton);
                };
            else
                act = [](TForm1& w) { w.passbClick(); };
        }
        // Now and then the keyboard lifts a card of the row, in both.
        if (next(7) == 0 && t.PlayerCount > 0) {
            const int id = t.PlayerHand[1 + next(std::uint32_t(t.PlayerCount))];
            for (auto& side : sides)
                side->window.pointAtCard(id);
        }
        for (auto& side : sides) {
            act(side->window);
            // The computer moves only when told, in both windows alike.
            side->window.Timer1->stop();
        }
        ASSERT_EQ(disagreement(false), "") << "move " << moves;
        switch (next(4)) {
        case 0:
            break; // the next move comes at once
        case 1:
            QTest::qWait(int(next(120)));
            break;
        case 2:
            ASSERT_TRUE(QTest::qWaitFor([this] { return !moving().motion().anyMoving(); }, 10'000));
            ASSERT_EQ(disagreement(true), "") << "move " << moves;
            break;
        default:
            moving().motion().finishAll();
            ASSERT_EQ(disagreement(true), "") << "move " << moves;
        }
    }
    EXPECT_FALSE(moving().table().GameActive) << "the game ends within " << moves << " moves";
    EXPECT_FALSE(still().table().GameActive);
    moving().motion().finishAll();
    EXPECT_EQ(disagreement(true), "");
}
