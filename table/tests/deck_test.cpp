#include "Deck.h"
#include "Layout.h"
#include "TableFixture.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace {

std::vector<int> handOf(const std::array<std::uint8_t, kCardCount + 1>& hand, int count) {
    return {hand.begin() + 1, hand.begin() + 1 + count};
}

std::vector<int> ids(int first, int last, int step = 1) {
    std::vector<int> out;
    for (int id = first; id <= last; id += step)
        out.push_back(id);
    return out;
}

std::multiset<std::pair<int, int>> facesOf(const Table& t) {
    std::multiset<std::pair<int, int>> faces;
    for (int id = 1; id <= kCardCount; ++id)
        faces.insert({t.Cards[id].Suit, t.Cards[id].Value});
    return faces;
}

bool held(const Table& t, int id) {
    auto p = handOf(t.PlayerHand, t.PlayerCount);
    auto c = handOf(t.ComputerHand, t.ComputerCount);
    return std::count(p.begin(), p.end(), id) + std::count(c.begin(), c.end(), id) > 0;
}

// The deck place shows exactly NextDraw, face down; every other card nobody
// holds is hidden; the deck card is never held and never the pile's card.
void expectDeckConsistent(const Table& t) {
    for (int id = 1; id <= kCardCount; ++id) {
        if (held(t, id)) continue;
        EXPECT_EQ(t.Cards[id].Visible, id == t.NextDraw) << "card " << id;
    }
    if (t.NextDraw == 0) return;
    EXPECT_FALSE(held(t, t.NextDraw));
    EXPECT_NE(t.NextDraw, t.TopCard);
    const CardSlot& deck = t.Cards[t.NextDraw];
    EXPECT_EQ(deck.State, ctBack);
    EXPECT_EQ(deck.Left, kDeckLeft);
    EXPECT_EQ(deck.Top, deckTop(t));
}

// The person lays a card as the lay path does: pile first, then out of the
// hand, hidden where it stood.
void personLays(Table& t, int id) {
    PushPile(t, t.Cards[id].Suit, t.Cards[id].Value);
    RemoveFromPlayerHand(t, id);
    t.Cards[id].Visible = false;
    t.TopCard = id;
}

struct DealFixture : ::testing::Test {
    TableFixture f;
    Table& t = f.t;
    void SetUp() override {
        CreateCardControls(t);
        t.PlayerName = "Νίκος";
        t.ArticleLetter = "ο";
        t.BackStyle = 5;
    }
};

struct DealCase {
    bool playerStarts;
    bool cheat;
};

class DealTest : public DealFixture, public ::testing::WithParamInterface<DealCase> {};

TEST_P(DealTest, HandsDeckPileAndCaptions) {
    const DealCase c = GetParam();
    t.PlayerStarts = c.playerStarts;
    t.CheatOn = c.cheat;
    t.ui.Label2 = "before";
    t.ui.Label3Visible = true;
    t.DeckRecycled = true;
    DealRound(t);

    const auto leaderIds = ids(2, 14, 2), otherIds = ids(1, 13, 2);
    EXPECT_EQ(handOf(t.PlayerHand, t.PlayerCount), c.playerStarts ? leaderIds : otherIds);
    EXPECT_EQ(handOf(t.ComputerHand, t.ComputerCount), c.playerStarts ? otherIds : leaderIds);
    for (int id : handOf(t.PlayerHand, t.PlayerCount)) {
        EXPECT_EQ(t.Cards[id].State, ctFront);
        EXPECT_EQ(t.Cards[id].Top, kPlayerRowTop);
    }
    for (int id : handOf(t.ComputerHand, t.ComputerCount)) {
        EXPECT_EQ(t.Cards[id].State, c.cheat ? ctFront : ctBack);
        EXPECT_EQ(t.Cards[id].Top, kComputerRowTop);
    }
    // The first card dealt to a side ends up rightmost.
    const int firstToPerson = c.playerStarts ? 2 : 1;
    EXPECT_EQ(t.Cards[firstToPerson].Left, rowStart(7, 808) + 6 * 71);

    EXPECT_EQ(t.TopCard, 15);
    EXPECT_EQ(t.NextDraw, 16);
    EXPECT_FALSE(t.DeckRecycled);
    expectDeckConsistent(t);
    for (int id = 1; id <= kCardCount; ++id) {
        EXPECT_TRUE(t.Cards[id].OnTable);
        EXPECT_EQ(t.Cards[id].CardBackStyle, 5);
    }
    EXPECT_EQ(t.Cards[15].Left, kDeckLeft);
    EXPECT_EQ(t.Cards[15].Top, 254);

    EXPECT_EQ(t.PileShown, 1);
    EXPECT_EQ(t.PileCards[1].Suit, t.Cards[15].Suit);
    EXPECT_EQ(t.PileCards[1].Value, t.Cards[15].Value);
    EXPECT_TRUE(t.PileCards[1].Visible);
    EXPECT_EQ(t.PileCards[1].Left, 333);
    EXPECT_FALSE(t.PileCards[2].Visible);
    EXPECT_EQ(t.PileCards[2].Left, 356);
    EXPECT_FALSE(t.PileCards[3].Visible);
    EXPECT_EQ(t.PileCards[3].Left, 379);

    EXPECT_EQ(t.ui.poslab1, "7");
    EXPECT_EQ(t.ui.poslab2, "7");
    EXPECT_FALSE(t.ui.Label3Visible);
    EXPECT_EQ(t.ui.DeckStackBackStyle, 5);
    EXPECT_EQ(t.PlayersTurn, c.playerStarts);
    EXPECT_EQ(t.ui.Label2, c.playerStarts ? "Παίζεις" : "before");
    EXPECT_EQ(t.ui.Labelst, c.playerStarts ? "Παίζει ο Νίκος." : "Παίζει ο Υπολογιστής.");
}

INSTANTIATE_TEST_SUITE_P(Leaders, DealTest,
                         ::testing::Values(DealCase{true, false}, DealCase{false, false},
                                           DealCase{true, true}));

TEST_F(DealFixture, DeckPlaceFollowsTheWindowHeightAtEachDeal) {
    t.FormHeight = 700;
    t.PlayerStarts = true;
    DealRound(t);
    EXPECT_EQ(t.Cards[16].Top, 300);
    EXPECT_EQ(t.Cards[52].Top, 300);
}

TEST_F(DealFixture, ShuffleKeepsEveryFaceAndReplaysFromTheClock) {
    const auto created = facesOf(t);
    ShuffleDeck(t);
    EXPECT_EQ(facesOf(t), created);
    EXPECT_EQ(std::set(created.begin(), created.end()).size(), 52u);

    // A changed Ace suit duplicates a face; the shuffle neither loses nor mends it.
    t.Cards[27].Suit = csClubs;
    const auto withChangedAce = facesOf(t);
    ShuffleDeck(t);
    EXPECT_EQ(facesOf(t), withChangedAce);

    TableFixture other;
    CreateCardControls(other.t);
    CreateCardControls(t);
    for (int i = 0; i < 5; ++i)
        other.random.next(); // the shuffle must seed afresh
    ShuffleDeck(t);
    ShuffleDeck(other.t);
    int moved = 0;
    for (int id = 1; id <= kCardCount; ++id) {
        EXPECT_EQ(t.Cards[id].Suit, other.t.Cards[id].Suit) << id;
        EXPECT_EQ(t.Cards[id].Value, other.t.Cards[id].Value) << id;
        moved += t.Cards[id].Value != (id - 1) % 13 + 1;
    }
    EXPECT_GT(moved, 20);

    CreateCardControls(other.t);
    other.clock.now += 1;
    ShuffleDeck(other.t);
    int differing = 0;
    for (int id = 1; id <= kCardCount; ++id)
        differing += t.Cards[id].Suit != other.t.Cards[id].Suit ||
                     t.Cards[id].Value != other.t.Cards[id].Value;
    EXPECT_GT(differing, 0);
}

int faceNumber(const CardSlot& card) {
    return card.Suit * 13 + card.Value - 1;
}

// The deals of one long sitting: a fair shuffle leaves a card where the last
// deal had it once in 52 times. Shuffling by swapping a few random pairs of
// the faces as they lie keeps about one card in seven in place, so the top
// of the pile and both hands repeat from deal to deal.
TEST_F(DealFixture, ACardKeepsItsSlotFromOneDealToTheNextOnceInFiftyTwo) {
    constexpr int kDeals = 2000;
    t.PlayerStarts = true;
    DealRound(t);
    long kept = 0;
    for (int deal = 0; deal < kDeals; ++deal) {
        std::array<int, kCardCount + 1> before{};
        for (int id = 1; id <= kCardCount; ++id)
            before[std::size_t(id)] = faceNumber(t.Cards[id]);
        f.clock.now += 1 + std::uint32_t(deal * 7919 % 60'000); // a round lasts a while
        t.PlayerStarts = !t.PlayerStarts;
        DealRound(t);
        for (int id = 1; id <= kCardCount; ++id)
            kept += faceNumber(t.Cards[id]) == before[std::size_t(id)];
    }
    // 104,000 chances: one standard deviation is 0.0004.
    EXPECT_NEAR(double(kept) / (kDeals * kCardCount), 1.0 / 52, 0.004);
}

// From the order the cards are made in, every face reaches every slot about
// equally often. The statistic is chi-square with 51 x 51 degrees of
// freedom (mean 2601, standard deviation 72); the bound is far above what a
// fair shuffle reaches and far below what any shuffle that favours leaving
// a card where it was reaches.
TEST_F(DealFixture, EveryFaceLandsInEverySlotAlikeFromTheOrderCardsAreMadeIn) {
    constexpr int kShuffles = 5200;
    std::vector<std::array<int, kCardCount>> seen(kCardCount + 1);
    for (int shuffle = 0; shuffle < kShuffles; ++shuffle) {
        CreateCardControls(t);
        f.clock.now = 1000u * std::uint32_t(shuffle) + 17u;
        ShuffleDeck(t);
        for (int id = 1; id <= kCardCount; ++id)
            ++seen[std::size_t(id)][std::size_t(faceNumber(t.Cards[id]))];
    }
    const double expected = double(kShuffles) / kCardCount;
    double chiSquare = 0;
    for (int id = 1; id <= kCardCount; ++id)
        for (int count : seen[std::size_t(id)])
            chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 2601 + 8 * 72);
}

struct ScriptedSource : RandomSource {
    std::deque<std::uint32_t> values;
    int taken = 0;
    void seed(std::uint32_t) override {}
    std::uint32_t next() override {
        ++taken;
        auto v = values.front();
        values.pop_front();
        return v;
    }
};

TEST(UniformBelowTest, RejectsTheUnevenLowEndOfTheRawRange) {
    struct Case {
        std::uint32_t bound;
        std::vector<std::uint32_t> raw;
        std::uint32_t expected;
        int taken;
    };
    // 2^32 mod 3 = 1 and 2^32 mod 53 = 42: raw values below those are redrawn.
    const std::vector<Case> cases = {
        {3, {0, 5}, 2, 2},
        {3, {1}, 1, 1},
        {53, {41, 0, 42}, 42 % 53, 3},
        {53, {0xFFFFFFFFu}, 0xFFFFFFFFu % 53, 1},
        {1, {7}, 0, 1},
    };
    for (const auto& c : cases) {
        ScriptedSource source;
        source.values.assign(c.raw.begin(), c.raw.end());
        EXPECT_EQ(uniformBelow(source, c.bound), c.expected) << "bound " << c.bound;
        EXPECT_EQ(source.taken, c.taken) << "bound " << c.bound;
    }
}

struct DrawCase {
    Side side;
    bool cheat;
    TCardState state;
};

TEST_F(DealFixture, DrawnCardJoinsTheRowLeftmostFacingBySide) {
    for (const DrawCase& c :
         {DrawCase{Side::Person, false, ctFront}, DrawCase{Side::Computer, false, ctBack},
          DrawCase{Side::Computer, true, ctFront}}) {
        t.PlayerStarts = true;
        t.CheatOn = c.cheat;
        DealRound(t);
        ASSERT_TRUE(DrawCard(t, c.side));
        const bool person = c.side == Side::Person;
        EXPECT_EQ(person ? t.PlayerCount : t.ComputerCount, 8);
        EXPECT_EQ(person ? t.PlayerHand[8] : t.ComputerHand[8], 16);
        EXPECT_EQ(t.Cards[16].State, c.state);
        EXPECT_EQ(t.Cards[16].Left, 121);
        EXPECT_EQ(t.Cards[16].Top, person ? kPlayerRowTop : kComputerRowTop);
        EXPECT_EQ(t.NextDraw, 17);
        expectDeckConsistent(t);
    }
}

TEST_F(DealFixture, DeckRefillsFromLaidCardsAndRunsDryWhenEverythingIsHeld) {
    t.PlayerStarts = true;
    DealRound(t);
    personLays(t, 2);
    personLays(t, 4); // on the pile now: 4; free: 15 and 2

    // The computer draws the whole fresh deck, 16 to 52.
    for (int id = 16; id <= 52; ++id) {
        ASSERT_TRUE(DrawCard(t, Side::Computer));
        ASSERT_EQ(t.ComputerHand[t.ComputerCount], id);
        expectDeckConsistent(t);
    }
    EXPECT_TRUE(t.DeckRecycled);
    EXPECT_EQ(t.DeckListCount, 2);
    EXPECT_EQ(t.DeckList[1], 2);
    EXPECT_EQ(t.DeckList[2], 15);
    EXPECT_EQ(t.NextDraw, 2);
    EXPECT_EQ(t.DeckListPos, 2);

    personLays(t, 6); // frees 4
    ASSERT_TRUE(DrawCard(t, Side::Person));
    EXPECT_EQ(t.NextDraw, 15);
    ASSERT_TRUE(DrawCard(t, Side::Person));
    // The refill used up within the round: refilled again from what is free.
    EXPECT_EQ(t.DeckListCount, 1);
    EXPECT_EQ(t.NextDraw, 4);
    expectDeckConsistent(t);

    ASSERT_TRUE(DrawCard(t, Side::Computer));
    EXPECT_EQ(t.NextDraw, 0); // every card but the pile's is held
    expectDeckConsistent(t);
    const auto before = t;
    EXPECT_FALSE(DrawCard(t, Side::Person));
    EXPECT_FALSE(DrawCard(t, Side::Computer));
    EXPECT_EQ(t.PlayerCount, before.PlayerCount);
    EXPECT_EQ(t.ComputerCount, before.ComputerCount);
    EXPECT_EQ(t.PlayerHand, before.PlayerHand);
    EXPECT_EQ(t.NextDraw, 0);

    RefillEmptyDeck(t); // nothing free yet
    EXPECT_EQ(t.NextDraw, 0);

    personLays(t, 8); // 6 leaves the pile and may be drawn again
    RefillEmptyDeck(t);
    EXPECT_EQ(t.NextDraw, 6);
    expectDeckConsistent(t);
    RefillEmptyDeck(t); // a deck card is shown: no change
    EXPECT_EQ(t.NextDraw, 6);
    EXPECT_EQ(t.DeckListPos, 2);

    ASSERT_TRUE(DrawCard(t, Side::Person));
    EXPECT_EQ(t.PlayerHand[t.PlayerCount], 6);
    EXPECT_EQ(t.Cards[6].State, ctFront);
    EXPECT_EQ(t.NextDraw, 0);

    t.PlayerStarts = false;
    DealRound(t);
    EXPECT_FALSE(t.DeckRecycled);
    EXPECT_EQ(t.NextDraw, 16);
    expectDeckConsistent(t);
}

} // namespace
