/*
 * Checks the two halves of the move interface: legalMoves, which lists what the side to move may
 * do, and applyMove, which carries out one chosen move. For the list, each case sets up a table,
 * and describe turns the moves into short texts that are sorted and joined into one string to
 * compare. The remaining tests apply moves directly and look at the resulting hands, turn flags
 * and labels.
 */
#include "ComputerTurn.h"
#include "Seat.h"
#include "TableFixture.h"

#include <algorithm>
#include <ostream>
#include <gtest/gtest.h>
#include <string>

namespace {

// A move written short: "lay 7H", "lay AS>D" (an Ace naming Diamonds),
// "draw", "pass", "pay".
std::string describe(const Table& t, const SeatMove& m) {
    // Only a Lay goes on to the card lookup below; the other kinds return first, so their card
    // field is never used as an index.
    switch (m.kind) {
    case MoveKind::Draw:
        return "draw";
    case MoveKind::Pass:
        return "pass";
    case MoveKind::PayChain:
        return "pay";
    case MoveKind::Lay:
        break;
    }
    static const char* values[] = {"",  "A", "2", "3",  "4", "5", "6",
                                   "7", "8", "9", "10", "J", "Q", "K"};
    // Indexed by the suit's numeric value, so the letters must stay in the order of the suit
    // enumeration.
    static const char suits[] = {'C', 'D', 'H', 'S'};
    const CardSlot& c = t.Cards[m.card];
    std::string text = std::string("lay ") + values[c.Value] + suits[c.Suit];
    // An Ace that keeps its own suit gets no suffix, so "lay AC" and "lay AC>D" are two different
    // moves of one card.
    if (c.Value == 1 && m.suit != c.Suit) text += std::string(">") + suits[m.suit];
    return text;
}

struct MovesCase {
    const char* name;
    bool personToMove;
    const char* mover; // the hand of the side to move
    const char* top;
    // The sevens in the open chain and the cards still owed for them: one seven starts at 2 owed,
    // and 1 owed means half is paid.
    int sevenCount, sevenDraw;
    bool drawn;           // the side has drawn in this turn already
    int turnDraws;        // the computer's draws in this turn
    const char* expected; // every move, sorted, joined by ", "
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const MovesCase& c, std::ostream* os) {
    *os << c.name;
}

class SeatMovesTest : public TableFixture, public ::testing::TestWithParam<MovesCase> {};

TEST_P(SeatMovesTest, ListsWhatTheRulesAllow) {
    const MovesCase& c = GetParam();
    if (c.personToMove)
        setUp(c.mover, "QD JD 10D", c.top, true);
    else
        setUp("QD JD 10D", c.mover, c.top, false);
    t.SevenCount = c.sevenCount;
    t.SevenDraw = c.sevenDraw;
    (c.personToMove ? t.HasDrawn : t.ComputerHasDrawn) = c.drawn;
    t.ComputerTurnDraws = c.turnDraws;
    std::vector<std::string> seen;
    for (const SeatMove& m : legalMoves(t))
        seen.push_back(describe(t, m));
    // Makes the check independent of the order in which legalMoves lists them. The expected
    // strings must follow plain character order, as in "draw", "lay", "pass".
    std::sort(seen.begin(), seen.end());
    std::string joined;
    for (const auto& s : seen)
        joined += (joined.empty() ? "" : ", ") + s;
    EXPECT_EQ(joined, c.expected);
}

// The names become part of the test names, so they must be unique and free of spaces. Some cases
// differ in one detail: a chain with 2 owed may be answered with a seven, but with 1 owed only
// paying is left. A computer with 5 draws behind it may only pass, even though its drawn flag is
// false.
INSTANTIATE_TEST_SUITE_P(
    Seats, SeatMovesTest,
    ::testing::Values(
        MovesCase{"PersonMatchesOrDraws", true, "5H 9C KH", "5S", 0, 0, false, 0, "draw, lay 5H"},
        MovesCase{"PersonAfterDrawingMayPass", true, "5H 9C", "5S", 0, 0, true, 0, "lay 5H, pass"},
        MovesCase{"AceNamesEachSuitButNotOnAnAce", true, "AC 9C", "5S", 0, 0, false, 0,
                  "draw, lay AC, lay AC>D, lay AC>H, lay AC>S"},
        MovesCase{"NoAceOnAnAce", true, "AC 9C", "AS", 0, 0, false, 0, "draw"},
        MovesCase{"LastAceGoesOutWithItsSuit", true, "AC", "5S", 0, 0, false, 0, "draw, lay AC"},
        MovesCase{"ChainOnlySevensOrPay", true, "7C 7S 9S", "7S", 1, 2, false, 0,
                  "lay 7C, lay 7S, pay"},
        MovesCase{"ChainHalfPaidOnlyPay", true, "7C 9S", "7S", 1, 1, false, 0, "pay"},
        MovesCase{"ComputerChainSevensOrPay", false, "7C 9S", "7S", 2, 4, false, 0, "lay 7C, pay"},
        MovesCase{"ComputerMayDrawWithAFittingCard", false, "5H KD", "5S", 0, 0, false, 0,
                  "draw, lay 5H"},
        MovesCase{"ComputerAfterItsDraw", false, "5H KD", "5S", 0, 0, true, 1, "lay 5H, pass"},
        MovesCase{"ComputerAtTheTurnsLastDraw", false, "KD", "5S", 0, 0, false, 5, "pass"}),
    [](const auto& info) { return std::string(info.param.name); });

// Moves made through applyMove look exactly as the click or the tick would.
TEST(SeatApply, PersonsAceNamesTheMovesSuitAndComputerAnnouncesItsParts) {
    TableFixture f;
    f.setUp("AC 9C", "QD JD 10D", "5S", true);
    applyMove(f.t, {MoveKind::Lay, 1, csHearts});
    EXPECT_EQ(f.t.Cards[f.t.TopCard].Suit, csHearts);
    EXPECT_EQ(f.t.ChosenSuit, csHearts);
    EXPECT_FALSE(f.t.PlayersTurn);
    EXPECT_EQ(f.prompts.suitChoices, 0); // the move named it; no chooser

    // The computer's moves are framed by begin and end calls. Drawing takes it from 3 to 4 cards
    // and keeps the turn open, and the label checked after the end call joins the texts of both
    // moves.
    ComputerTurnBegin(f.t);
    applyMove(f.t, {MoveKind::Draw});
    EXPECT_EQ(f.t.ComputerCount, 4);
    ASSERT_FALSE(f.t.PlayersTurn);
    applyMove(f.t, {MoveKind::Pass});
    ComputerTurnEnd(f.t);
    EXPECT_EQ(f.t.ui.Label2, "Τράβηξα φύλλο. Πάσο");
    EXPECT_TRUE(f.t.PlayersTurn);
    EXPECT_FALSE(f.t.ComputerHasDrawn);
    EXPECT_EQ(f.t.ui.Labelst, "Παίζει ο Νίκος.");
}

// One PayChain move draws everything owed, 1 + 4 = 5 cards, and the person then still has the
// turn.
TEST(SeatApply, PersonPaysTheWholeChainInOneMove) {
    TableFixture f;
    f.setUp("9C", "QD JD 10D", "7S", true);
    f.t.SevenCount = 2;
    f.t.SevenDraw = 4;
    applyMove(f.t, {MoveKind::PayChain});
    EXPECT_EQ(f.t.PlayerCount, 5);
    EXPECT_EQ(f.t.SevenCount, 0);
    EXPECT_FALSE(f.t.HasDrawn); // paying is not the turn's draw
    EXPECT_TRUE(f.t.PlayersTurn);
}

} // namespace
