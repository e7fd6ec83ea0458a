#include "ComputerTurn.h"
#include "Deck.h"
#include "PlayerTurn.h"
#include "TableFixture.h"

#include <gtest/gtest.h>
#include <set>

namespace {

std::set<std::pair<int, int>> distinctFaces(const Table& t) {
    std::set<std::pair<int, int>> faces;
    for (int id = 1; id <= kCardCount; ++id)
        faces.insert({t.Cards[id].Suit, t.Cards[id].Value});
    return faces;
}

const CardSlot* shownAce(const Table& t) {
    for (int i = 1; i <= t.PileShown; ++i)
        if (t.PileCards[i].Value == 1) return &t.PileCards[i];
    return nullptr;
}

// The person's Ace of clubs names hearts, a heart covers it, and the deck is
// rebuilt from the pile: the card goes back as the Ace of clubs, while the
// pile still shows what was laid.
TEST(AceSuit, NamedSuitLastsWhileTheAceIsOnThePile) {
    TableFixture f;
    Table& t = f.t;
    f.setUp("AC 5H 6S", "9D 9C", "3D");
    f.prompts.suitAnswers = {csHearts};
    FormClick(t, 1);
    ASSERT_EQ(t.TopCard, 1);
    EXPECT_EQ(t.Cards[1].Suit, csHearts); // what the next card must match

    t.PlayersTurn = true;
    FormClick(t, 2); // the 5 of hearts follows the named suit
    ASSERT_EQ(t.TopCard, 2);

    RecycleDeck(t);
    EXPECT_EQ(t.Cards[1].Suit, csClubs);
    EXPECT_EQ(t.Cards[1].Value, 1);
    ASSERT_NE(shownAce(t), nullptr);
    EXPECT_EQ(shownAce(t)->Suit, csHearts);
    EXPECT_EQ(distinctFaces(t).size(), std::size_t(kCardCount));
}

// The computer's Ace of spades names diamonds and is still on top when the
// round ends: the next deal is a whole deck again.
TEST(AceSuit, NextDealHoldsOneAceOfEachSuit) {
    TableFixture f;
    Table& t = f.t;
    f.setUp("5H 6S", "AS 9C", "3D", false);
    ComputerLay(t, 3, csDiamonds);
    ASSERT_EQ(t.TopCard, 3);
    ASSERT_EQ(t.Cards[3].Suit, csDiamonds);
    EXPECT_EQ(distinctFaces(t).size(), std::size_t(kCardCount - 1)); // two Aces of diamonds

    t.PlayerStarts = true;
    DealRound(t);
    EXPECT_EQ(distinctFaces(t).size(), std::size_t(kCardCount));
}

} // namespace
