// Movements of cards, offscreen. Waits only let a movement end; how long it
// took is never asserted.
#include "CardMotion.h"

#include "TCards.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Readable failures.
void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}
// Found by GoogleTest through the type's own namespace. On one line, the order of what a Record
// was told can be read off a failed comparison.
void PrintTo(const QStringList& list, std::ostream* out) {
    *out << list.join(" | ").toStdString();
}

namespace {

constexpr int kLong = 60'000; // a movement that only ends when it is made to

// What was told, in order: "halfway A", "arrived A", "all".
class Record : public QObject {
public:
    // Has to exist before the movement starts: with movements off, the signals are sent from
    // within move(). The connections have this object as their context and end with it.
    explicit Record(CardMotion& motion) {
        connect(&motion, &CardMotion::halfway, this,
                [this](QWidget* w) { told << "halfway " + w->objectName(); });
        connect(&motion, &CardMotion::arrived, this,
                [this](QWidget* w) { told << "arrived " + w->objectName(); });
        connect(&motion, &CardMotion::allArrived, this, [this] { told << "all"; });
    }
    QStringList told;
};

// A shown table with three cards, A, B and C, and the CardMotion that moves them. The tests start
// a movement with move(), retarget() or shake(), then let it run out or end it themselves, and
// look at the position, the turn, the stacking and what was told.
class Motion : public ::testing::Test {
protected:
    void SetUp() override {
        table.resize(600, 400);
        for (const char* name : {"A", "B", "C"}) {
            cards.push_back(std::make_unique<TCards>(library, &table));
            // Record and order() know the cards by these names.
            cards.back()->setObjectName(QString::fromLatin1(name));
            // Without a size a card is 30 by 30 until its first paint; the shake is measured
            // against the width, so it must be settled from the start.
            cards.back()->setCardSize(kCardSize);
        }
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    }
    TCards& card(int i) { return *cards[std::size_t(i)]; }
    // False if something still moves after ten seconds. That is less than kLong, so a long
    // movement that should have been ended makes the test fail rather than run out unnoticed.
    bool waitUntilStill() {
        return QTest::qWaitFor([&] { return !motion.anyMoving(); }, 10'000);
    }
    // The stacking order of the cards among the table's children.
    QString order() {
        // raise() puts a widget last among its parent's children, so the last letter is the card
        // on top. A child without a name adds nothing to the string.
        QString names;
        for (QObject* child : table.children())
            names += child->objectName();
        return names;
    }
    // Static, so that lambdas without a capture can use it too. The delay and onHalfway keep their
    // defaults and are set by the tests that need them.
    static CardMotion::Options lasting(int ms, bool turn = false) {
        CardMotion::Options options;
        options.durationMs = ms;
        options.turn = turn;
        return options;
    }

    // The order of these members matters, as they are destroyed from the last to the first. The
    // motion goes before the cards it moves, the cards before the table, which as their parent
    // would otherwise delete them a second time, and the library last, because a card's destructor
    // still calls it.
    CardLibrary library;
    QWidget table;
    std::vector<std::unique_ptr<TCards>> cards;
    CardMotion motion;
};

} // namespace

TEST_F(Motion, OffPutsTheCardAtItsPlaceAtOnceAndTellsEverything) {
    motion.setEnabled(false);
    Record record(motion);
    int halfwayCalls = 0;
    // With a minute to run and a turn to make, the card could not be at its end at once unless the
    // duration were ignored.
    CardMotion::Options options = lasting(kLong, true);
    options.onHalfway = [&] { ++halfwayCalls; };
    motion.move(&card(0), QPoint(10, 10), QPoint(300, 200), options);
    EXPECT_EQ(card(0).pos(), QPoint(300, 200));
    EXPECT_FALSE(motion.anyMoving());
    EXPECT_FALSE(card(0).turn()) << "shows its face at once";
    EXPECT_EQ(halfwayCalls, 1);
    // The same signals in the same order as for a movement that was played, so a listener need not
    // know whether movements are on.
    EXPECT_EQ(record.told, QStringList({"halfway A", "arrived A", "all"}));
}

TEST_F(Motion, OnTheCardSetsOffFromWhereItWasAndReachesItsPlace) {
    Record record(motion);
    QList<QPoint> path;
    struct Watch : QObject {
        QList<QPoint>* path;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Move) path->append(static_cast<QWidget*>(o)->pos());
            // False lets the event go on to the card; the filter only looks.
            return false;
        }
    } watch;
    watch.path = &path;
    card(0).installEventFilter(&watch);
    const QPoint from(10, 10), to(310, 160);
    motion.move(&card(0), from, to, lasting(400, true));
    EXPECT_EQ(card(0).pos(), from);
    EXPECT_TRUE(motion.isMoving(&card(0)));
    EXPECT_EQ(motion.target(&card(0)), to);
    // Compared with 0.0, an empty optional would fail: the turn must have begun, not merely be
    // absent.
    EXPECT_EQ(card(0).turn(), 0.0) << "shows its other side first";
    EXPECT_TRUE(record.told.isEmpty());

    ASSERT_TRUE(waitUntilStill());
    EXPECT_EQ(card(0).pos(), to);
    EXPECT_FALSE(card(0).turn());
    EXPECT_EQ(record.told, QStringList({"halfway A", "arrived A", "all"}));
    // On the straight line, never back, never beyond.
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QPoint p = path[i];
        // The way is 300 across and 150 down, so a point exactly on the line gives 0 here.
        // Positions are whole pixels: 101 across should be 50.5 down, and 51 gives 15150 - 15300 =
        // -150. The bound of 300 allows one pixel of height.
        EXPECT_LE(qAbs((p - from).x() * 150 - (p - from).y() * 300), 300) << i;
        EXPECT_LE(p.x(), to.x());
        if (i > 0) {
            EXPECT_GE(p.x(), path[i - 1].x());
        }
    }
}

TEST_F(Motion, AMovementOvertakenJumpsToItsEnd) {
    Record record(motion);
    int firstHalfway = 0;
    CardMotion::Options first = lasting(kLong, true);
    first.onHalfway = [&] { ++firstHalfway; };
    motion.move(&card(0), QPoint(0, 0), QPoint(200, 0), first);
    // Enough for the movement to get under way, yet far from its halfway point at thirty seconds,
    // so that signal can only come from being overtaken.
    QTest::qWait(20);
    motion.move(&card(0), QPoint(200, 0), QPoint(200, 150), lasting(300));
    EXPECT_EQ(firstHalfway, 1);
    // The first movement is told to its end, halfway included, but "all" must wait, since the
    // second has already taken its place.
    EXPECT_EQ(record.told, QStringList({"halfway A", "arrived A"}));
    EXPECT_EQ(card(0).pos(), QPoint(200, 0));
    EXPECT_FALSE(card(0).turn()) << "the first movement's turn is over";
    EXPECT_EQ(motion.target(&card(0)), QPoint(200, 150));
    ASSERT_TRUE(waitUntilStill());
    EXPECT_EQ(card(0).pos(), QPoint(200, 150));
    // The second movement does not turn and must not call the first one's onHalfway again.
    EXPECT_EQ(firstHalfway, 1);
}

TEST_F(Motion, FinishAllEndsEveryMovementAtOnce) {
    Record record(motion);
    // Three different states are to be ended together: a card turning in the air, one moving
    // without a turn, and one still waiting for its delay.
    CardMotion::Options waiting = lasting(kLong, true);
    waiting.delayMs = kLong; // not yet set off
    motion.move(&card(0), QPoint(0, 0), QPoint(100, 100), lasting(kLong, true));
    motion.move(&card(1), QPoint(0, 0), QPoint(200, 100), lasting(kLong));
    motion.move(&card(2), QPoint(0, 0), QPoint(300, 100), waiting);
    QTest::qWait(20);
    motion.finishAll();
    EXPECT_FALSE(motion.anyMoving());
    EXPECT_EQ(card(0).pos(), QPoint(100, 100));
    EXPECT_EQ(card(1).pos(), QPoint(200, 100));
    EXPECT_EQ(card(2).pos(), QPoint(300, 100));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(card(i).turn()) << i;
    // "all" comes once and after the last arrival; the order of the arrivals among themselves is
    // left open.
    EXPECT_EQ(record.told.count("all"), 1);
    ASSERT_FALSE(record.told.isEmpty());
    EXPECT_EQ(record.told.last(), "all");
    for (const char* name : {"A", "B", "C"})
        EXPECT_TRUE(record.told.contains(QStringLiteral("arrived ") + name)) << name;

    // Turned off in the middle: the same.
    motion.move(&card(0), QPoint(0, 0), QPoint(50, 50), lasting(kLong));
    // No movement may outlive the switch: the card is put at its end as finishAll() would do.
    motion.setEnabled(false);
    EXPECT_EQ(card(0).pos(), QPoint(50, 50));
    EXPECT_FALSE(motion.anyMoving());
}

// A card in the air is drawn over the others; once every card is back, the
// order is as before, whichever landed first.
TEST_F(Motion, StackingComesBackInWhateverOrderTheCardsLand) {
    struct Case {
        const char* name;
        std::vector<int> moving;
        std::vector<int> landing;
    };
    const Case cases[] = {
        {"A then B", {0, 1}, {0, 1}},
        {"B then A", {0, 1}, {1, 0}},
        {"A, C; C first", {0, 2}, {2, 0}},
        {"all three, middle first", {0, 1, 2}, {1, 2, 0}},
    };
    ASSERT_EQ(order(), "ABC");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These movements last a minute, so the cards land in the order of the finish() calls
        // below and not by the clock.
        for (int i : c.moving)
            motion.move(&card(i), QPoint(0, 0), QPoint(100 * i, 50), lasting(kLong));
        // Each card is raised as it sets off, so the one started last lies on top.
        EXPECT_EQ(order().right(1), card(c.moving.back()).objectName()) << "in the air, on top";
        for (int i : c.landing)
            motion.finish(&card(i));
        // Also the starting point of the next case, which would otherwise inherit a wrong order.
        EXPECT_EQ(order(), "ABC");
    }
}

TEST_F(Motion, ADealSetsOffCardByCardAndEndsWellWithinASecond) {
    const int count = 14;
    EXPECT_EQ(CardMotion::dealDelay(0, count), 0);
    // Strictly growing, so that no two cards of the deal set off together.
    for (int i = 1; i < count; ++i)
        EXPECT_GT(CardMotion::dealDelay(i, count), CardMotion::dealDelay(i - 1, count)) << i;
    // The last card's wait and its flight together must stay within 800 ms for fourteen cards.
    EXPECT_LE(CardMotion::dealDelay(count - 1, count) + CardMotion::kDurationMs, 800);

    CardMotion::Options later = lasting(100);
    // The wait is a minute, so after 50 ms the card must still be where it started.
    later.delayMs = kLong;
    motion.move(&card(0), QPoint(5, 5), QPoint(300, 300), later);
    QTest::qWait(50);
    EXPECT_EQ(card(0).pos(), QPoint(5, 5)) << "waits where it was";
    EXPECT_EQ(order(), "ABC") << "and is not raised until it sets off";
}

TEST_F(Motion, ACardDestroyedInTheAirEndsItsMovement) {
    Record record(motion);
    // Has no object name, so it does not show in order() while it lives.
    auto doomed = std::make_unique<TCards>(library, &table);
    motion.move(doomed.get(), QPoint(0, 0), QPoint(100, 0), lasting(kLong));
    motion.move(&card(0), QPoint(0, 0), QPoint(100, 0), lasting(kLong));
    // Destroyed in mid-movement. Card A is still on its way, and the finishAll() below must end
    // that movement without touching the widget that is gone.
    doomed.reset();
    EXPECT_TRUE(motion.anyMoving());
    motion.finishAll();
    EXPECT_FALSE(motion.anyMoving());
    EXPECT_EQ(order(), "ABC");
}

// The keyboard lifts a card that is on its way: the movement keeps its
// clock, its wait and its turn, and ends at the new place.
TEST_F(Motion, ARetargetedMovementKeepsGoingToItsNewEnd) {
    Record record(motion);
    CardMotion::Options waiting = lasting(kLong, true);
    waiting.delayMs = kLong;
    motion.move(&card(0), QPoint(0, 0), QPoint(200, 100), waiting);
    // Only the end changes: the delay goes on, the turn stays at 0 and nothing is told.
    motion.retarget(&card(0), QPoint(200, 88));
    EXPECT_EQ(card(0).pos(), QPoint(0, 0)) << "still waiting to set off";
    EXPECT_EQ(motion.target(&card(0)), QPoint(200, 88));
    EXPECT_EQ(card(0).turn(), 0.0);
    EXPECT_TRUE(record.told.isEmpty());

    motion.move(&card(1), QPoint(0, 0), QPoint(300, 0), lasting(300));
    // A tenth of the 300 ms, so the new end comes while the card is in flight.
    QTest::qWait(30);
    motion.retarget(&card(1), QPoint(300, 150));
    EXPECT_TRUE(motion.isMoving(&card(1)));
    EXPECT_LT(card(1).x(), 300) << "not jumped to its end";
    // Left alone, this card would wait a full minute, longer than waitUntilStill() allows. It must
    // land at the new place, 88 down, not at the 100 it was first given.
    motion.finish(&card(0));
    ASSERT_TRUE(waitUntilStill());
    EXPECT_EQ(card(0).pos(), QPoint(200, 88));
    EXPECT_EQ(card(1).pos(), QPoint(300, 150));

    motion.retarget(&card(2), QPoint(40, 40));
    EXPECT_EQ(card(2).pos(), QPoint(40, 40)) << "a card at rest is simply moved";
}

// ---- a refused card shakes ---------------------------------------------------

namespace {

// Every place a widget is moved to.
struct PathWatch : QObject {
    QList<QPoint> path;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Move) path.append(static_cast<QWidget*>(o)->pos());
        return false;
    }
};

} // namespace

// In proportion to the card, so that it is seen on a small table and a
// maximised one alike, and never so wide that it reads as a move.
TEST_F(Motion, AShakeSwingsBothWaysOnItsRowAndEndsExactlyAtItsPlace) {
    for (const QSize size : {kCardSize, kCardSize * 2}) {
        SCOPED_TRACE(size.width());
        card(0).setCardSize(size);
        const QPoint place(120, 60);
        // Moved before the filter is installed, so that the path holds the places of the shake
        // alone.
        card(0).move(place);
        PathWatch watch;
        card(0).installEventFilter(&watch);
        motion.shake(&card(0));
        EXPECT_TRUE(motion.isMoving(&card(0))) << "rendering must leave it alone";
        EXPECT_EQ(motion.target(&card(0)), place);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !motion.isMoving(&card(0)); }, 10'000));
        card(0).removeEventFilter(&watch);
        EXPECT_EQ(card(0).pos(), place);
        // Both start at the card's place, so if no movement is seen they stay equal to it and the
        // two strict comparisons below fail.
        int least = place.x(), most = place.x();
        for (const QPoint p : std::as_const(watch.path)) {
            EXPECT_EQ(p.y(), place.y());
            least = qMin(least, p.x());
            most = qMax(most, p.x());
        }
        EXPECT_LT(least, place.x());
        EXPECT_GT(most, place.x());
        // From the leftmost place to the rightmost: for a card 71 wide between 8 and 17 pixels,
        // for one 142 wide between 17 and 35, by whole-number division.
        EXPECT_GE(most - least, size.width() / 8) << "wide enough to be seen";
        EXPECT_LE(most - least, size.width() / 4) << "a shake, not a jump";
    }
    // Long enough for the eye: a blink is about a tenth of a second.
    EXPECT_GE(CardMotion::kShakeMs, 400);
}

TEST_F(Motion, NoShakeWhenMovementsAreOff) {
    motion.setEnabled(false);
    card(0).move(QPoint(40, 40));
    PathWatch watch;
    card(0).installEventFilter(&watch);
    motion.shake(&card(0));
    EXPECT_FALSE(motion.isMoving(&card(0)));
    // Waits out the length of a shake, so that one starting late would be seen in the path as
    // well.
    QTest::qWait(CardMotion::kShakeMs + 50);
    EXPECT_TRUE(watch.path.isEmpty());
    EXPECT_EQ(card(0).pos(), QPoint(40, 40));
}

// Cut short by finish(), finishAll(), a travel or movements turned off, a
// shake leaves the card where it belongs; a card put elsewhere meanwhile
// (the keyboard's mark raising it) stays there.
TEST_F(Motion, AShakeCutShortLeavesTheCardWhereItBelongs) {
    const QPoint place(200, 100);
    // Each case has its own way of interrupting the shake and the place where the card must then
    // lie.
    const struct {
        const char* how;
        std::function<void(CardMotion&, QWidget&)> cut;
        QPoint expected;
    } cases[] = {
        {"finish", [](CardMotion& m, QWidget& c) { m.finish(&c); }, place},
        {"finishAll", [](CardMotion& m, QWidget&) { m.finishAll(); }, place},
        {"off", [](CardMotion& m, QWidget&) { m.setEnabled(false); }, place},
        {"travel",
         [](CardMotion& m, QWidget& c) { m.move(&c, c.pos(), QPoint(20, 20), lasting(1)); },
         QPoint(20, 20)},
        {"raised meanwhile",
         [](CardMotion& m, QWidget& c) {
             // Put elsewhere by someone else in mid-shake. The 30 ms give the shake time to pull
             // the card back if it did not respect the new place, and finish() must not do so
             // either.
             c.move(QPoint(200, 88));
             QTest::qWait(30);
             m.finish(&c);
         },
         QPoint(200, 88)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The "off" case leaves movements disabled, and the later cases would then have no shake
        // to cut short.
        motion.setEnabled(true);
        // Back to the common start, as the "travel" case leaves the card at 20, 20.
        card(0).move(place);
        motion.shake(&card(0));
        // The cut has to come while the card is off its place; at the place itself, a card simply
        // left lying would pass too.
        EXPECT_TRUE(QTest::qWaitFor([&] { return card(0).pos() != place; }, 1000));
        c.cut(motion, card(0));
        // Needed for the "travel" case, whose short movement still has to run out before the
        // position is compared.
        ASSERT_TRUE(waitUntilStill());
        EXPECT_FALSE(motion.isShaking(&card(0)));
        EXPECT_EQ(card(0).pos(), c.expected);
    }
}
