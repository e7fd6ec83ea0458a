/*
 * Checks where cards are placed on the table: both hand rows, the three-slot pile, card faces and
 * the back design. Each test builds a fresh TableFixture, drives the layout functions on its Table
 * and reads the resulting slots back. Hands and cards are indexed from 1. To add a card, the
 * caller first writes its id one past the current count, and the Add function then raises the
 * count and lays out the row.
 */
#include "Layout.h"
#include "TableFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct RowCase {
    int count;
    int firstLeft; // left edge of the newest card at width 808
    int step;
};

// One run per RowCase, so the fixture is built anew for each row length and a failure names the
// length that broke.
class RowLayout : public ::testing::TestWithParam<RowCase> {};

// Entry i stands (count - i) steps right of firstLeft. With 7 cards, entry 7 is at 121 and entry 1
// at 121 + 6*71 = 547.
TEST_P(RowLayout, NewestCardLeftmostAndOldestRightmost) {
    const RowCase c = GetParam();
    TableFixture f;
    Table& t = f.t;
    for (int id = 1; id <= c.count; ++id) {
        // The id has to be in place before the call, because AddToPlayerHand takes the entry just
        // past PlayerCount as the new card.
        t.PlayerHand[t.PlayerCount + 1] = std::uint8_t(id);
        AddToPlayerHand(t);
    }
    ASSERT_EQ(t.PlayerCount, c.count);
    EXPECT_EQ(rowStep(c.count), c.step);
    EXPECT_EQ(rowStart(c.count, 808), c.firstLeft);
    for (int i = 1; i <= c.count; ++i) {
        const CardSlot& card = t.Cards[t.PlayerHand[i]];
        EXPECT_EQ(card.Left, c.firstLeft + (c.count - i) * c.step) << "entry " << i;
        EXPECT_EQ(card.Top, kPlayerRowTop);
    }
}

// Up to 7 cards the step stays at 71. From 8 on it shrinks so that the row keeps within about the
// same span: the listed steps equal 497 / count rounded down, e.g. 497 / 8 = 62 and 497 / 52 = 9.
// The start is 808/2 - 35 - (count * step)/2 in whole numbers, so 10 cards give 404 - 35 - 245 =
// 124.
INSTANTIATE_TEST_SUITE_P(Width808, RowLayout,
                         ::testing::Values(RowCase{1, 334, 71}, RowCase{7, 121, 71},
                                           RowCase{8, 121, 62}, RowCase{10, 124, 49},
                                           RowCase{20, 129, 24}, RowCase{32, 129, 15},
                                           RowCase{40, 129, 12}, RowCase{52, 135, 9}));

TEST(RowLayoutTest, ComputerRowFollowsTheCurrentWidth) {
    TableFixture f;
    Table& t = f.t;
    // Set before the first card is added, since the row is computed from FormWidth as it stands at
    // the time of the call.
    t.FormWidth = 1000;
    for (int id : {5, 9, 3}) {
        t.ComputerHand[t.ComputerCount + 1] = std::uint8_t(id);
        AddToComputerHand(t);
    }
    // 1000/2 - 35 - (3*71)/2 = 359; newest (id 3) leftmost.
    EXPECT_EQ(t.Cards[3].Left, 359);
    EXPECT_EQ(t.Cards[9].Left, 359 + 71);
    EXPECT_EQ(t.Cards[5].Left, 359 + 142);
    for (int id : {5, 9, 3})
        EXPECT_EQ(t.Cards[id].Top, kComputerRowTop);
}

// The id taken out of a hand of 10 to 14, and the ids expected to remain, in their old order.
struct RemoveCase {
    int removed;
    std::vector<int> rest;
};

// Removal is by card id, not by position. The later entries move down one place in the hand array,
// while no card slot changes its position or visibility. The first, a middle and the last entry
// are tried, as each shifts a different number of entries.
TEST(RemoveFromHandTest, KeepsOrderAndLeavesTheRowInPlace) {
    const std::vector<RemoveCase> cases = {
        {10, {11, 12, 13, 14}}, {12, {10, 11, 13, 14}}, {14, {10, 11, 12, 13}}};
    for (const auto& c : cases) {
        TableFixture f;
        Table& t = f.t;
        for (int id = 10; id <= 14; ++id) {
            t.PlayerHand[t.PlayerCount + 1] = std::uint8_t(id);
            AddToPlayerHand(t);
            // The computer holds the same ids plus 20, so one expected list serves both hands and
            // a mix-up between them would show.
            t.ComputerHand[t.ComputerCount + 1] = std::uint8_t(id + 20);
            AddToComputerHand(t);
        }
        const auto before = t.Cards;
        RemoveFromPlayerHand(t, c.removed);
        RemoveFromComputerHand(t, c.removed + 20);
        ASSERT_EQ(t.PlayerCount, 4);
        ASSERT_EQ(t.ComputerCount, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(t.PlayerHand[i + 1], c.rest[i]) << "removed " << c.removed;
            EXPECT_EQ(t.ComputerHand[i + 1], c.rest[i] + 20) << "removed " << c.removed;
        }
        for (int id = 1; id <= kCardCount; ++id) {
            EXPECT_EQ(t.Cards[id].Left, before[id].Left);
            EXPECT_EQ(t.Cards[id].Visible, before[id].Visible);
        }
    }
}

// Removing a card leaves a gap that lasts until the next Add lays out the whole row. Hand 1, 3, 4
// then starts at 404 - 35 - (3*71)/2 = 263.
TEST(RemoveFromHandTest, RowClosesUpWhenTheNextCardArrives) {
    TableFixture f;
    Table& t = f.t;
    for (int id : {1, 2, 3}) {
        t.PlayerHand[t.PlayerCount + 1] = std::uint8_t(id);
        AddToPlayerHand(t);
    }
    RemoveFromPlayerHand(t, 2);
    t.PlayerHand[t.PlayerCount + 1] = 4;
    AddToPlayerHand(t);
    // Three cards again: 4, 3, 1 from the left.
    EXPECT_EQ(t.Cards[4].Left, 263);
    EXPECT_EQ(t.Cards[3].Left, 263 + 71);
    EXPECT_EQ(t.Cards[1].Left, 263 + 142);
}

// With fewer than three cards shown, a push fills the next slot. With three shown, the contents
// move one slot left and the new card takes slot 3. Here the clubs 5 drops out when the diamonds 7
// arrives, and PileShown stays at 3.
TEST(PushPileTest, FillsToTheRightThenScrollsOldestOut) {
    TableFixture f;
    Table& t = f.t;
    t.PileShown = 1;
    t.PileCards[1] = CardSlot{csClubs, 5, ctFront, 1, true, t.PileX, t.PileY, true};

    PushPile(t, csHearts, 1);
    EXPECT_EQ(t.PileShown, 2);
    EXPECT_TRUE(t.PileCards[2].Visible);
    EXPECT_EQ(t.PileCards[2].Suit, csHearts);
    EXPECT_FALSE(t.PileCards[3].Visible);

    PushPile(t, csSpades, 12);
    PushPile(t, csDiamonds, 7);
    EXPECT_EQ(t.PileShown, 3);
    const std::vector<std::pair<TCardSuit, int>> shown = {
        {csHearts, 1}, {csSpades, 12}, {csDiamonds, 7}};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(t.PileCards[i].Suit, shown[i - 1].first) << i;
        EXPECT_EQ(t.PileCards[i].Value, shown[i - 1].second) << i;
        EXPECT_TRUE(t.PileCards[i].Visible);
    }
}

// setUp numbers the cards in the order given: the person gets ids 1 and 2, the computer 3 to 5.
// The turn must reach neither the person's cards nor the deck card.
TEST(ShowComputerHandTest, TurnsOnlyTheComputersCards) {
    TableFixture f;
    f.setUp("2C 3C", "4D 5D 6D", "7H");
    Table& t = f.t;
    ShowComputerHand(t, true);
    for (int id : {3, 4, 5})
        EXPECT_EQ(t.Cards[id].State, ctFront);
    EXPECT_EQ(t.Cards[f.t.NextDraw].State, ctBack);
    ShowComputerHand(t, false);
    for (int id : {3, 4, 5})
        EXPECT_EQ(t.Cards[id].State, ctBack);
    for (int id : {1, 2})
        EXPECT_EQ(t.Cards[id].State, ctFront);

    // The old ids are still in ComputerHand, so this shows that the count alone limits which cards
    // are turned.
    t.ComputerCount = 0;
    const auto before = t.Cards;
    ShowComputerHand(t, true);
    for (int id = 1; id <= kCardCount; ++id)
        EXPECT_EQ(t.Cards[id].State, before[id].State);
}

// Ids run through four suits of 13 in the order clubs, diamonds, spades, hearts. Id 27 is
// therefore the first spade and id 39 the last. The cases test both ends of each suit, where an
// off-by-one would show.
TEST(CreateCardControlsTest, FacesFollowTheIdsAndEverythingStartsHidden) {
    TableFixture f;
    Table& t = f.t;
    CreateCardControls(t);
    struct Face {
        int id;
        TCardSuit suit;
        int value;
    };
    for (const Face& c : {Face{1, csClubs, 1}, Face{13, csClubs, 13}, Face{14, csDiamonds, 1},
                          Face{26, csDiamonds, 13}, Face{27, csSpades, 1}, Face{39, csSpades, 13},
                          Face{40, csHearts, 1}, Face{52, csHearts, 13}}) {
        EXPECT_EQ(t.Cards[c.id].Suit, c.suit) << c.id;
        EXPECT_EQ(t.Cards[c.id].Value, c.value) << c.id;
    }
    for (int id = 1; id <= kCardCount; ++id) {
        EXPECT_FALSE(t.Cards[id].Visible);
        EXPECT_FALSE(t.Cards[id].OnTable);
        EXPECT_EQ(t.Cards[id].State, ctFront);
    }
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(t.PileCards[i].Top, 256);
        EXPECT_FALSE(t.PileCards[i].Visible);
        EXPECT_TRUE(t.PileCards[i].OnTable);
    }
}

TEST(ApplyBackStyleTest, EveryBackTakesTheDesignAndOutOfRangeIsIgnored) {
    TableFixture f;
    Table& t = f.t;
    t.BackStyle = 7;
    ApplyBackStyle(t);
    EXPECT_EQ(t.ui.DeckStackBackStyle, 7);
    for (int id = 1; id <= kCardCount; ++id)
        EXPECT_EQ(t.Cards[id].CardBackStyle, 7);

    // A settings file may hold any number; the card widget keeps its design then.
    t.BackStyle = 40;
    ApplyBackStyle(t);
    EXPECT_EQ(t.ui.DeckStackBackStyle, 7);
    EXPECT_EQ(t.Cards[52].CardBackStyle, 7);
}

} // namespace
