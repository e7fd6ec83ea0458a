#include "ComputerRules.h"
#include "ComputerTurn.h"
#include "HandClues.h"
#include "Layout.h"
#include "Match.h"
#include "Search.h"
#include "SearchServices.h"
#include "SeatView.h"
#include "tests/ScriptedPerson.h"
#include "tests/TableFixture.h"

#include <gtest/gtest.h>

namespace {

SearchSettings small() {
    SearchSettings s;
    s.playouts = 200;
    return s;
}

// Positions of seeded games (the computer's rules on both sides) where the
// computer must choose among several moves.
std::vector<Table> computerChoices(RecordingPrompts& prompts, MersenneSource& random,
                                   FixedClock& clock, int wanted) {
    std::vector<Table> positions;
    Table t{prompts, random, clock};
    CreateCardControls(t);
    fileName(t, "Νίκος");
    for (std::uint32_t game = 0; int(positions.size()) < wanted; ++game) {
        clock.now = game * 7919u;
        StartGame(t);
        for (int move = 0; t.GameActive && move < 400 && int(positions.size()) < wanted; ++move) {
            if (!t.PlayersTurn && legalMoves(t).count > 1 && move % 3 == 0) positions.push_back(t);
            applyMove(t, ruleChoice(t, sideToMove(t)));
        }
        t.GameActive = false;
    }
    return positions;
}

// The property the strong player stands on: it sees only its seat. Tables
// that differ only in where the unseen faces lie (the person's hand and the
// deck, shuffled together) look the same and get the same move.
TEST(Search, NeverPeeksAtTheOtherHandOrTheDeck) {
    RecordingPrompts prompts;
    MersenneSource random;
    FixedClock clock;
    int differed = 0;
    for (Table& t : computerChoices(prompts, random, clock, 40)) {
        Table twin = t;
        const SeatView view = seeFrom(t, Side::Computer);
        MersenneSource shuffle;
        shuffle.seed(std::uint32_t(view.hiddenCount * 31 + t.TopCard));
        for (int i = view.hiddenCount - 1; i > 0; --i) {
            const int j = int(uniformBelow(shuffle, std::uint32_t(i + 1)));
            CardSlot& a = twin.Cards[view.hidden[i]];
            CardSlot& b = twin.Cards[view.hidden[j]];
            std::swap(a.Suit, b.Suit);
            std::swap(a.Value, b.Value);
        }
        for (int i = 0; i < view.hiddenCount; ++i) {
            const CardSlot& a = t.Cards[view.hidden[i]];
            const CardSlot& b = twin.Cards[view.hidden[i]];
            differed += a.Suit != b.Suit || a.Value != b.Value;
        }
        const SeatView twinView = seeFrom(twin, Side::Computer);
        HandClues clues;
        clues.observe(view);
        EXPECT_EQ(chooseMove(view, clues, small(), 7), chooseMove(twinView, clues, small(), 7));
    }
    EXPECT_GT(differed, 0); // the twins did hide other faces
}

TEST(Search, GoesOutWhenItCan) {
    TableFixture f;
    f.setUp("KH QH JH 10H 9H", "5H", "5S", false);
    const SeatView view = seeFrom(f.t, Side::Computer);
    const SeatMove m = chooseMove(view, HandClues{}, small(), 1);
    EXPECT_EQ(m.kind, MoveKind::Lay);
    EXPECT_EQ(m.card, 6);
}

// A search's tables never reach the game's generator; should a play-out
// ever come to a deal, its shuffle must still finish with a whole deck.
TEST(Search, ItsOwnTablesCanShuffleAndDeal) {
    TableFixture f;
    f.setUp("KH QH 5D", "5H 9C", "5S", true);
    SearchServices services(42);
    Table t = tableFrom(seeFrom(f.t, Side::Computer), services, services, services);
    t.PlayerStarts = false;
    DealRound(t);
    std::array<int, 4 * 16> seen{};
    for (int id = 1; id <= kCardCount; ++id)
        ++seen[t.Cards[id].Suit * 16 + t.Cards[id].Value];
    for (int suit = 0; suit < 4; ++suit)
        for (int value = 1; value <= 13; ++value)
            EXPECT_EQ(seen[suit * 16 + value], 1) << suit << " " << value;
    EXPECT_EQ(t.ComputerCount, 7);
}

// The person's draws and passes, seen from the computer's seat, and what
// they say about the cards held at the time.
TEST(HandClues, DrawsPassesAndPaidChainsBecomeCluesForTheCardsThenHeld) {
    TableFixture f;
    f.setUp("KH QH", "7S 9D 9C 2C", "5S", true);
    HandClues clues;
    clues.observe(seeFrom(f.t, Side::Computer));
    EXPECT_EQ(clues.count(), 0);

    applyMove(f.t, {MoveKind::Draw}); // drew on 5S: held nothing that fits
    clues.observe(seeFrom(f.t, Side::Computer));
    ASSERT_EQ(clues.count(), 1);
    EXPECT_EQ(clues[0].kind, ClueKind::NoFit);
    EXPECT_EQ(clues[0].value, 5);
    EXPECT_EQ(clues[0].suit, csSpades);
    EXPECT_EQ(clues.heldAt(0, 3), 2); // the card drawn came after the clue

    applyMove(f.t, {MoveKind::Pass}); // passed: the drawn card does not fit either
    clues.observe(seeFrom(f.t, Side::Computer));
    ASSERT_EQ(clues.count(), 2);
    EXPECT_EQ(clues.heldAt(1, 3), 3);

    ComputerTurnBegin(f.t); // the computer starts a chain; the person pays it
    applyMove(f.t, {MoveKind::Lay, 3, csSpades});
    ComputerTurnEnd(f.t);
    clues.observe(seeFrom(f.t, Side::Computer));
    applyMove(f.t, {MoveKind::PayChain});
    clues.observe(seeFrom(f.t, Side::Computer));
    ASSERT_EQ(clues.count(), 3);
    EXPECT_EQ(clues[2].kind, ClueKind::NoSeven);
    EXPECT_EQ(clues.heldAt(2, 5), 3);
    EXPECT_EQ(clues.heldAt(0, 5), 2);

    const CardFace sevenOfHearts{csHearts, 7};
    EXPECT_TRUE(fitsClue(clues[2], sevenOfHearts));
    EXPECT_FALSE(fitsClue(clues[0], sevenOfHearts));

    f.t.ComputerScore += 10; // a new round forgets the old clues
    clues.observe(seeFrom(f.t, Side::Computer));
    EXPECT_EQ(clues.count(), 0);
}

// What the person's lays, seen from the computer's seat, say: an Ace spent
// while an ordinary card fitted, the suit it named, and which ordinary card.
TEST(HandClues, LaysBecomeCluesForTheHandLeftAfterThem) {
    TableFixture f;
    f.setUp("AS 9C 3H 5H KH 2C", "QH 9H JD 4D 6D", "5S", true);
    HandClues clues;
    clues.observe(seeFrom(f.t, Side::Computer));
    auto computerLays = [&](int id) {
        ComputerTurnBegin(f.t);
        ComputerLay(f.t, id, f.t.Cards[id].Suit);
        ComputerTurnEnd(f.t);
        clues.observe(seeFrom(f.t, Side::Computer));
    };
    auto personLays = [&](int id, TCardSuit suit) {
        applyMove(f.t, {MoveKind::Lay, std::uint8_t(id), suit});
        clues.observe(seeFrom(f.t, Side::Computer));
    };
    personLays(1, csHearts); // an Ace on 5S while 5H fitted; hearts named
    computerLays(7);         // QH
    personLays(3, csHearts); // 3H while KH and 5H were held
    computerLays(8);         // 9H
    personLays(2, csClubs);  // 9C: off hearts though 5H and KH were held

    struct Expected {
        ClueKind kind;
        TCardSuit suit;
        int value;
    };
    const Expected expected[] = {
        {ClueKind::NoPlainFit, csSpades, 5},
        {ClueKind::LongestSuit, csHearts, 1},
        {ClueKind::NoHigher, csHearts, 3},
        {ClueKind::NoSuitFit, csHearts, 9},
    };
    ASSERT_EQ(clues.count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(clues[i].kind, expected[i].kind);
        EXPECT_EQ(clues[i].suit, expected[i].suit);
        EXPECT_EQ(clues[i].value, expected[i].value);
    }
    auto face = [](TCardSuit suit, int value) { return CardFace{suit, value}; };
    EXPECT_TRUE(fitsClue(clues[0], face(csHearts, 5)));   // the 5H spoke against the Ace
    EXPECT_FALSE(fitsClue(clues[0], face(csClubs, 1)));   // another Ace did not
    EXPECT_TRUE(fitsClue(clues[2], face(csHearts, 8)));   // an 8 would have been laid first
    EXPECT_TRUE(fitsClue(clues[2], face(csHearts, 13)));  // so would the king
    EXPECT_FALSE(fitsClue(clues[2], face(csHearts, 2)));
    EXPECT_FALSE(fitsClue(clues[3], face(csHearts, 1)));  // an Ace is no ordinary heart
}

// A lay that an earlier lay's habit says would have come first, from a hand
// that has taken no card since, is a habit broken.
TEST(HandClues, HabitBrokenWhenACardSureToHaveBeenHeldComesLater) {
    TableFixture f;
    f.setUp("3H 2H KH 4C", "9H QH JD 4D 6D", "5H", true);
    HandClues clues;
    clues.observe(seeFrom(f.t, Side::Computer));
    const struct {
        int personCard, computerCard, breaks;
    } steps[] = {
        {1, 5, 0}, // 3H: no higher heart, it says
        {2, 6, 0}, // 2H: lower still, in keeping
        {3, 0, 1}, // KH: held all along, so the 3H broke the habit
    };
    for (const auto& s : steps) {
        applyMove(f.t, {MoveKind::Lay, std::uint8_t(s.personCard), f.t.Cards[s.personCard].Suit});
        clues.observe(seeFrom(f.t, Side::Computer));
        EXPECT_EQ(clues.habitBreaks(), s.breaks) << s.personCard;
        if (s.computerCard == 0) break;
        ComputerTurnBegin(f.t);
        ComputerLay(f.t, s.computerCard, f.t.Cards[s.computerCard].Suit);
        ComputerTurnEnd(f.t);
        clues.observe(seeFrom(f.t, Side::Computer));
    }
}

} // namespace

// What the search leans on once the pile has become the deck: every face in
// the deck was seen on the pile, from either seat, in games played through;
// and a side that did not see the round from its deal claims to know nothing.
TEST(HandClues, EveryFaceOfARecycledDeckWasSeenOnThePile) {
    RecordingPrompts prompts;
    MersenneSource random;
    FixedClock clock;
    Table t{prompts, random, clock};
    CreateCardControls(t);
    fileName(t, "Νίκος");
    int recycledPositions = 0;
    for (std::uint32_t game = 0; game < 40; ++game) {
        clock.now = game * 104729u;
        StartGame(t);
        HandClues person, computer, lateComer;
        std::pair<std::int64_t, std::int64_t> joined{-1, -1};
        for (int move = 0; t.GameActive && move < 2000; ++move) {
            person.observe(seeFrom(t, Side::Person));
            computer.observe(seeFrom(t, Side::Computer));
            if (move == 5) joined = {t.PlayerScore, t.ComputerScore};
            if (move >= 5) lateComer.observe(seeFrom(t, Side::Computer));
            if (t.DeckRecycled && t.NextDraw != 0) {
                ++recycledPositions;
                for (const HandClues* clues : {&person, &computer}) {
                    ASSERT_TRUE(clues->pileKnown());
                    const SeatView view = seeFrom(t, Side::Computer);
                    // The deck's slots follow the other hand's in the hidden list.
                    for (int i = view.otherHandCount; i < view.hiddenCount; ++i) {
                        const CardSlot& card = t.Cards[view.hidden[i]];
                        EXPECT_TRUE((clues->pileFaces() >> faceBit(card.Suit, card.Value)) & 1)
                            << "game " << game << " move " << move;
                    }
                }
                // Joined mid-round, it knows the pile from the next deal on.
                const bool sameRound = joined == std::pair{t.PlayerScore, t.ComputerScore};
                if (move >= 5) {
                    EXPECT_EQ(lateComer.pileKnown(), !sameRound);
                }
            }
            applyMove(t, ruleChoice(t, sideToMove(t)));
        }
        t.GameActive = false;
    }
    EXPECT_GT(recycledPositions, 0); // the games did come to recycled decks
}
