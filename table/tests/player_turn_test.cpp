/*
 * Plays the person's side of the game by calling FormClick with a card id and passbClick for a
 * pass, then checks hands, pile, turn and messages. setUp numbers cards in the order listed,
 * person first, then computer, so small literal ids in the tests are positions in those strings. A
 * click on an own card tries to lay it, and a click on NextDraw draws. SevenCount and SevenDraw
 * hold the running chain of sevens, HasDrawn the turn's one draw, and PlayersTurn decides whether
 * a click counts at all.
 */
#include "Deck.h"
#include "Layout.h"
#include "PlayerTurn.h"
#include "TableFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Entry 0 of the hand array is unused, so the copy starts at 1 and takes PlayerCount entries.
// Leftover ids beyond the count stay out of comparisons.
std::vector<int> hand(const Table& t) {
    return {t.PlayerHand.begin() + 1, t.PlayerHand.begin() + 1 + t.PlayerCount};
}

// Inheriting from TableFixture lets the tests use t, prompts and setUp directly.
struct PlayerTurnTest : TableFixture, ::testing::Test {
    // Each case of a table starts with nothing shown and nothing scripted.
    void start(std::string_view person, std::string_view computer, std::string_view top) {
        // Tests that loop over cases share one fixture object. Without this, messages of an
        // earlier case would still be in the list compared with the current one.
        prompts = RecordingPrompts{};
        setUp(person, computer, top);
    }
};

// sevenCount is the number of sevens in the open chain and sevenDraw the number of cards still
// owed. Two per seven means nothing has been paid yet; fewer means that drawing has begun.
struct LayCase {
    const char* name;
    const char* person;
    const char* top;
    int sevenCount, sevenDraw;
    int click; // position in the person's hand
    bool laid;
    const char* message; // empty: nothing is shown
};

TEST_F(PlayerTurnTest, WhichCardMayBeLaid) {
    // The match with the top card is decided first: a card that does not match is refused
    // silently, even during a chain. A matching card other than a 7 is then refused with the
    // number owed. A 7 answers the chain while the debt is whole (1 seven, 2 owed) but not once
    // part is paid (1 seven, 1 owed). A 7 on the pile without an open chain puts no limit on the
    // next card.
    const LayCase cases[] = {
        {"same suit", "5H 9C", "KH", 0, 0, 1, true, ""},
        {"same value", "KS 9C", "KH", 0, 0, 1, true, ""},
        {"Ace on a King", "AS 9C", "KH", 0, 0, 1, true, ""},
        {"neither suit nor value", "5C 9C", "KH", 0, 0, 1, false, ""},
        {"Ace on an Ace", "AS 9C", "AH", 0, 0, 1, false, ""},
        {"Ace on an Ace of its own suit", "AH 9C", "AH", 0, 0, 1, false, ""},
        {"7 on a first pile 7", "7C 9D", "7H", 0, 0, 1, true, ""},
        {"chain answered with a 7", "9H 7C", "7H", 1, 2, 2, true, ""},
        {"chain, matching other card", "9H 7C", "7H", 1, 2, 1, false,
         "Πρέπει να ρίξεις 7 ή να πάρεις 2 φύλλα"},
        {"chain of two, matching other card", "9H 7C", "7H", 2, 4, 1, false,
         "Πρέπει να ρίξεις 7 ή να πάρεις 4 φύλλα"},
        {"chain, Ace", "AC 7C", "7H", 1, 2, 1, false, "Πρέπει να ρίξεις 7 ή να πάρεις 2 φύλλα"},
        {"chain, card that does not match", "5C 7C", "7H", 1, 2, 1, false, ""},
        {"chain partly paid, 7", "9H 7C", "7H", 1, 1, 2, false,
         "Πρέπει να τραβήξεις και τα υπόλοιπα 1 φύλλα"},
        {"chain partly paid, matching other card", "9H 7C", "7H", 1, 1, 1, false,
         "Πρέπει να ρίξεις 7 ή να πάρεις 1 φύλλα"},
    };
    for (const LayCase& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.person, "2S 3S", c.top);
        t.SevenCount = c.sevenCount;
        t.SevenDraw = c.sevenDraw;
        t.ui.Labelst = "Παίζει ο Νίκος.";
        t.ui.Label3Visible = true;
        const int id = t.PlayerHand[c.click];
        const int top = t.TopCard;
        const auto before = hand(t);

        FormClick(t, id);

        // A click on an own card in the person's turn hides Label3 even if the card is then
        // refused.
        EXPECT_FALSE(t.ui.Label3Visible);
        if (*c.message)
            EXPECT_EQ(prompts.messages, std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(prompts.messages.empty());
        if (c.laid) {
            EXPECT_EQ(t.TopCard, id);
            EXPECT_EQ(t.PlayerCount, int(before.size()) - 1);
            EXPECT_FALSE(t.Cards[id].Visible);
            // setUp leaves one card showing on the pile, so the laid card appears in slot 2.
            EXPECT_EQ(t.PileCards[2].Value, t.Cards[id].Value);
            EXPECT_TRUE(t.PileCards[2].Visible);
            EXPECT_FALSE(t.PlayersTurn);
            EXPECT_EQ(t.ui.Labelst, "Παίζει ο Υπολογιστής.");
            EXPECT_EQ(t.ui.poslab2, std::to_string(t.PlayerCount));
        } else {
            EXPECT_EQ(t.TopCard, top);
            EXPECT_EQ(hand(t), before);
            EXPECT_TRUE(t.Cards[id].Visible);
            EXPECT_TRUE(t.PlayersTurn);
            EXPECT_EQ(t.SevenCount, c.sevenCount);
            EXPECT_EQ(t.SevenDraw, c.sevenDraw);
            EXPECT_EQ(t.ui.Labelst, "Παίζει ο Νίκος.");
        }
    }
}

// Each draw lowers SevenDraw by one, 2 to 1 to 0, and the hand grows from 4 to 6. SevenCount stays
// at 1 until the last card is paid, which is how a half-paid chain is told from a finished one.
TEST_F(PlayerTurnTest, SevensAddUpAndArePaidOneDrawAtATime) {
    // The computer has laid one 7.
    setUp("9H 7C 7D 2S", "3C 4C", "7H");
    t.SevenCount = 1;
    t.SevenDraw = 2;
    FormClick(t, t.NextDraw);
    EXPECT_EQ(t.SevenDraw, 1);
    EXPECT_EQ(t.SevenCount, 1);
    EXPECT_FALSE(t.HasDrawn); // paying is not the turn's draw

    // Both cards match the 7H on the pile and are refused solely because one card is still owed,
    // each with its own message.
    FormClick(t, 2); // 7C
    FormClick(t, 1); // 9H
    EXPECT_EQ(prompts.messages,
              (std::vector<std::string>{"Πρέπει να τραβήξεις και τα υπόλοιπα 1 φύλλα",
                                        "Πρέπει να ρίξεις 7 ή να πάρεις 1 φύλλα"}));

    FormClick(t, t.NextDraw);
    EXPECT_EQ(t.SevenCount, 0);
    EXPECT_EQ(t.SevenDraw, 0);
    EXPECT_EQ(t.PlayerCount, 6);
    // The two draws paid the debt and left HasDrawn false, so a pass still needs a draw of its
    // own.
    passbClick(t);
    EXPECT_EQ(prompts.messages.back(), "Πρέπει να τραβήξεις φύλλο για να πας πάσο.");
    EXPECT_TRUE(t.PlayersTurn);

    // With the chain paid, a 7 starts a new chain of one.
    FormClick(t, 3); // 7D
    EXPECT_EQ(t.SevenCount, 1);
    EXPECT_EQ(t.SevenDraw, 2);
    EXPECT_FALSE(t.PlayersTurn);
}

// A 7 laid on an unpaid chain adds one to SevenCount and two to SevenDraw, so 1 and 2 become 2 and
// 4 for the computer to face.
TEST_F(PlayerTurnTest, AnsweringAChainPassesItOnLonger) {
    setUp("7C 2S", "3C 4C", "7H");
    t.SevenCount = 1;
    t.SevenDraw = 2;
    FormClick(t, 1);
    EXPECT_EQ(t.SevenCount, 2);
    EXPECT_EQ(t.SevenDraw, 4);
    EXPECT_FALSE(t.PlayersTurn);
}

// The drawn card is appended as entry 8 and turned face up, and the following card of the deck
// becomes visible. HasDrawn then blocks another draw without a message and allows the pass.
TEST_F(PlayerTurnTest, OneDrawPerTurnThenLayOrPass) {
    setUp("2C 3C 4C 5C 6C 9C 10C", "2S 3S", "KH");
    const int drawn = t.NextDraw;
    FormClick(t, drawn);
    EXPECT_TRUE(t.HasDrawn);
    EXPECT_EQ(t.PlayerHand[8], drawn);
    EXPECT_EQ(t.Cards[drawn].State, ctFront);
    // The newest card stands leftmost in the row.
    EXPECT_EQ(t.Cards[drawn].Left, rowStart(8, t.FormWidth));
    EXPECT_EQ(t.ui.poslab2, "8");
    EXPECT_EQ(t.NextDraw, drawn + 1);
    EXPECT_TRUE(t.Cards[t.NextDraw].Visible);

    FormClick(t, t.NextDraw); // a second draw is not allowed
    EXPECT_EQ(t.PlayerCount, 8);

    passbClick(t);
    EXPECT_FALSE(t.PlayersTurn);
    // Cleared as the turn is handed over, so that it does not count for a later turn.
    EXPECT_FALSE(t.HasDrawn);
    EXPECT_EQ(t.ui.Labelst, "Παίζει ο Υπολογιστής.");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PlayerTurnTest, PassBeforeDrawingIsRefused) {
    setUp("2C 3C", "2S 3S", "KH");
    passbClick(t);
    EXPECT_EQ(prompts.messages,
              std::vector<std::string>{"Πρέπει να τραβήξεις φύλλο για να πας πάσο."});
    EXPECT_TRUE(t.PlayersTurn);
}

// answer is what the suit chooser returns, with nullopt for a chooser closed without a click.
// chosenBefore is the ChosenSuit left from earlier, and choosers is how often the chooser is
// expected to open.
struct SuitCase {
    const char* name;
    const char* person;
    std::optional<TCardSuit> answer;
    TCardSuit chosenBefore;
    int choosers;
    TCardSuit laidSuit;
};

// The chosen suit is written into the card itself as well as into its pile slot. Closing the
// chooser falls back on ChosenSuit, here spades. An Ace laid as the last card opens no chooser, so
// the scripted hearts go unused and it stays a diamond.
TEST_F(PlayerTurnTest, AnAceNamesTheSuitChosen) {
    const SuitCase cases[] = {
        {"hearts clicked", "AD 9C", csHearts, csClubs, 1, csHearts},
        {"closed without a click keeps the last choice", "AD 9C", std::nullopt, csSpades, 1,
         csSpades},
        {"the last card goes out with its own suit", "AD", csHearts, csClubs, 0, csDiamonds},
    };
    for (const SuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.person, "2S 3S", "KC");
        t.ComputerScore = t.GameLimit; // going out ends the game: no new deal
        prompts.suitAnswers = {c.answer};
        t.ChosenSuit = c.chosenBefore;
        FormClick(t, 1);
        EXPECT_EQ(prompts.suitChoices, c.choosers);
        EXPECT_EQ(t.TopCard, 1);
        EXPECT_EQ(t.Cards[1].Suit, c.laidSuit);
        EXPECT_EQ(t.PileCards[2].Suit, c.laidSuit);
    }
}

// The Ace of diamonds is named hearts, so the 9H matches it and the 9D does not, although the
// Ace's printed suit is diamonds.
TEST_F(PlayerTurnTest, TheSuitOfAnAceDecidesTheNextCard) {
    setUp("AD 9C", "9H 9D", "KC");
    prompts.suitAnswers = {csHearts};
    FormClick(t, 1);
    EXPECT_TRUE(matchesTop(t, 3));  // 9H
    EXPECT_FALSE(matchesTop(t, 4)); // 9D
}

// The turn goes on as if fresh: HasDrawn is set beforehand to show that the 8 clears it, and the
// draw below then succeeds, taking the hand from 2 back to 3 cards.
TEST_F(PlayerTurnTest, AnEightKeepsTheTurn) {
    setUp("8C 2C 5D", "2S 3S", "KC");
    t.ui.Labelst = "Παίζει ο Νίκος.";
    t.HasDrawn = true;
    const int left = t.Cards[3].Left;
    FormClick(t, 1);
    EXPECT_EQ(t.TopCard, 1);
    EXPECT_TRUE(t.PlayersTurn);
    EXPECT_FALSE(t.HasDrawn); // the person may draw again
    EXPECT_EQ(t.ui.Labelst, "Παίζει ο Νίκος.");
    // The row does not close up until a card is added.
    EXPECT_EQ(t.Cards[3].Left, left);
    FormClick(t, t.NextDraw);
    EXPECT_EQ(t.PlayerCount, 3);
}

// These clicks are dropped before anything is touched, which Label3 remaining visible shows. A
// refused own card, by contrast, hides it.
TEST_F(PlayerTurnTest, ClicksThatMoveNothing) {
    struct Case {
        const char* name;
        std::function<void(Table&)> arrange;
        // A function instead of a fixed id, because the deck card, the top card and the computer's
        // cards are known only after the table is set up.
        std::function<int(const Table&)> card;
    };
    const Case cases[] = {
        {"a computer's card", [](Table&) {}, [](const Table& t) { return int(t.ComputerHand[1]); }},
        {"the deck after this turn's draw", [](Table& t) { t.HasDrawn = true; },
         [](const Table& t) { return t.NextDraw; }},
        {"own card in the computer's turn", [](Table& t) { t.PlayersTurn = false; },
         [](const Table&) { return 1; }},
        {"the deck in the computer's turn", [](Table& t) { t.PlayersTurn = false; },
         [](const Table& t) { return t.NextDraw; }},
        {"own card outside a game", [](Table& t) { t.GameActive = false; },
         [](const Table&) { return 1; }},
        {"a laid card", [](Table&) {}, [](const Table& t) { return t.TopCard; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("5C 9C", "2S 3S", "KC");
        c.arrange(t);
        t.ui.Label3Visible = true;
        // Taken after arrange, so that the changes made by the case itself are part of the
        // expected state.
        const Table before = t;
        FormClick(t, c.card(t));
        EXPECT_EQ(hand(t), hand(before));
        EXPECT_EQ(t.ComputerCount, before.ComputerCount);
        EXPECT_EQ(t.TopCard, before.TopCard);
        EXPECT_EQ(t.NextDraw, before.NextDraw);
        EXPECT_EQ(t.PlayersTurn, before.PlayersTurn);
        EXPECT_TRUE(t.ui.Label3Visible);
        EXPECT_TRUE(prompts.messages.empty());
    }
}

// An 8 would normally keep the turn, but with no card left the round ends at once. The cards left
// in the computer's hand, KS 5H AD, add 16 to the computer's own score, and the score message
// appears within the same click.
TEST_F(PlayerTurnTest, TheLastCardEndsTheRoundInTheSameClick) {
    setUp("8C", "KS 5H AD", "KC");
    t.ui.sc1lab = t.ui.sc2lab = "0";
    FormClick(t, 1);
    EXPECT_EQ(t.ComputerScore, 16);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].starts_with("Σκορ:\n"));
}

// The whole deck in the hands: what cannot be drawn is not owed.
TEST_F(PlayerTurnTest, AChainThatEmptiesTheDeckIsForgiven) {
    const std::string person = "9H 2D";
    // Of 52 cards the person holds 2, the 7H lies on the pile and the 5S stays in the deck, so the
    // computer gets the other 48.
    const std::string computer = facesExcept(person + " 7H 5S");
    setUp(person, computer, "7H");
    ASSERT_EQ(t.Cards[t.NextDraw].Value, 5); // the one card left to draw
    t.SevenCount = 1;
    t.SevenDraw = 2;
    const int sevenId = t.TopCard;

    // Two cards are owed but one exists. After it is drawn NextDraw is 0, meaning nothing is left
    // to draw, and the chain is closed with the second card unpaid.
    FormClick(t, t.NextDraw);
    EXPECT_EQ(t.NextDraw, 0);
    EXPECT_EQ(t.SevenCount, 0);
    EXPECT_EQ(t.SevenDraw, 0);
    EXPECT_FALSE(t.HasDrawn);

    // Laying frees the 7, which comes up as the deck card.
    FormClick(t, 1); // 9H
    EXPECT_EQ(t.TopCard, 1);
    EXPECT_EQ(t.NextDraw, sevenId);
    EXPECT_TRUE(t.Cards[sevenId].Visible);
    EXPECT_EQ(t.Cards[sevenId].State, ctBack);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PlayerTurnTest, WithNothingToDrawThePersonMayPass) {
    const std::string person = "9C 2D";
    // With 2 cards here, 49 with the computer and the KH on the pile, all 52 are placed and the
    // deck is empty.
    setUp(person, facesExcept(person + " KH"), "KH");
    t.DeckRecycled = true;
    ASSERT_EQ(t.NextDraw, 0);

    // NextDraw being 0 replaces the usual demand for a draw, so the pass goes through although
    // HasDrawn is false.
    passbClick(t);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(t.PlayersTurn);

    // Not in the computer's turn, though: there the refusal stands.
    passbClick(t);
    EXPECT_EQ(prompts.messages,
              std::vector<std::string>{"Πρέπει να τραβήξεις φύλλο για να πας πάσο."});
}

// Laying the 8C covers the 8H, which then becomes the deck card. As the 8 keeps the turn, the
// person can draw that very card at once.
TEST_F(PlayerTurnTest, AnEightOnAnExhaustedDeckBringsTheCoveredCardUp) {
    const std::string person = "8C 2D";
    setUp(person, facesExcept(person + " 8H"), "8H");
    t.DeckRecycled = true;
    const int covered = t.TopCard;

    FormClick(t, 1);
    EXPECT_TRUE(t.PlayersTurn);
    EXPECT_EQ(t.NextDraw, covered);
    FormClick(t, covered); // the turn's one draw
    EXPECT_EQ(t.PlayerHand[t.PlayerCount], covered);
}

} // namespace
