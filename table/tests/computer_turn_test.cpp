/*
 * Plays the computer's turn one timer tick at a time and checks the cards, captions, chain of 7s
 * and turn that result. A test lays out both hands and the top card through the fixture, adjusts
 * the deck or the chain if it needs to, calls the tick handler and reads the shared table
 * afterwards. Besides the choice of card, the tests cover ticks that must not move, the end of a
 * round and of a game, and decks with one card or none left to draw.
 */
#include "ComputerTick.h"
#include "PlayerTurn.h"
#include "TableFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Inherits the table fixture, so tests reach the table and the recorded prompts directly. Tests
// that loop over cases call start repeatedly on the same object, so whatever one case changes must
// be set again for the next.
struct ComputerTurnTest : TableFixture, ::testing::Test {
    // The computer to move, with the status line as the person's lay left it.
    void start(std::string_view person, std::string_view computer, std::string_view top) {
        // Fresh prompts keep messages recorded by an earlier case out of the next one, where the
        // whole list is compared.
        prompts = RecordingPrompts{};
        setUp(person, computer, top, false);
        t.ui.Labelst = "Παίζει ο Υπολογιστής.";
        // A marker: if it is still there after a tick, the computer made no move.
        t.ui.Label2 = "old text";
        t.ui.sc1lab = t.ui.sc2lab = "0";
    }
    // Hands are filled from index 1, so slot 0 is skipped and the search stops after ComputerCount
    // entries; ids left beyond the count do not count as held.
    bool computerHolds(int id) const {
        auto first = t.ComputerHand.begin() + 1;
        return std::find(first, first + t.ComputerCount, id) != first + t.ComputerCount;
    }
};

// One position and what a single tick must make of it. Faces are written as rank then suit letter,
// so 10D is the ten of diamonds.
struct ChoiceCase {
    const char* name;
    const char* person;
    const char* computer;
    const char* top;
    // The chain of unanswered 7s before the move: how many were laid and how many cards are owed,
    // two for each 7.
    int sevenCount, sevenDraw;
    const char* deck; // faces on top of the deck, drawn in this order
    const char* laid; // the face on the pile after the move; empty when it passed
    const char* label2;
    bool personsTurn;   // the turn went back to the person
    const char* label3; // empty: hidden
    int sevenCountAfter, sevenDrawAfter;
};

// The size of the person's hand matters here: rules A and C are expected against two cards and
// skipped against three.
constexpr const char* kTwo = "QD JD";
constexpr const char* kThree = "QD JD 10D";

// Letters in the case names are the rules in order of preference. In the plain C case the computer
// could follow suit with the KS but lays the 9H on the 9S, so that hearts are on top for its 7H.
// For a named suit, ties go to hearts, then diamonds, then clubs: KH 2H against QS 3S is two each,
// so the Ace becomes hearts.
TEST_F(ComputerTurnTest, ChoosesByItsRulesInOrder) {
    const ChoiceCase cases[] = {
        {"A: seven of the top suit", kTwo, "7S KS", "9S", 0, 0, "", "7S",
         "Τράβα 2 φύλλα!!!Ρίχνω 7.", true, "Κάρτα μία!", 1, 2},
        {"A before B", kTwo, "AD 7S", "9S", 0, 0, "", "7S", "Τράβα 2 φύλλα!!!Ρίχνω 7.", true,
         "Κάρτα μία!", 1, 2},
        {"no A against three cards: D", kThree, "7S KS 2H", "9S", 0, 0, "", "KS", "Ρίχνω Ρήγα",
         true, "", 0, 0},
        {"C: prepare a seven", kTwo, "KS 9D 9H 7H", "9S", 0, 0, "", "9H", "Ρίχνω 9.", true, "", 0,
         0},
        {"no C against three cards: D", kThree, "KS 9D 9H 7H", "9S", 0, 0, "", "KS", "Ρίχνω Ρήγα",
         true, "", 0, 0},
        {"C on a first pile 7: the 7 itself", kTwo, "KH 7S 2C", "7H", 0, 0, "", "7S",
         "Τράβα 2 φύλλα!!!Ρίχνω 7.", true, "", 1, 2},
        {"C never prepares with an Ace on an Ace", kTwo, "7H AH 2C", "AS", 0, 0, "3D", "",
         "Τράβηξα φύλλο. Πάσο", true, "Πάσο", 0, 0},
        {"B: Ace to the seven's suit", "QD", "7H AD", "4C", 0, 0, "", "AH", "Αλλάζω σε, Κούπες.",
         true, "Κάρτα μία!", 0, 0},
        {"B needs a 7: D", "QD", "AD 3C 2H", "4C", 0, 0, "", "3C", "Ρίχνω 3.", true, "", 0, 0},
        {"D: an 8 of the top suit wins", kThree, "KC 8C", "5C", 0, 0, "", "8C", "Ρίχνω 8.", false,
         "", 0, 0},
        {"D: the highest of the top suit", kThree, "9C QC 3C 5H", "5C", 0, 0, "", "QC",
         "Ρίχνω Ντάμα", true, "", 0, 0},
        {"D leaves Aces out; E: same value", kThree, "AC 5H 5D", "5C", 0, 0, "", "5H", "Ρίχνω 5.",
         true, "", 0, 0},
        {"F: hearts win a tie", kThree, "KH 2H QS 3S AD", "5C", 0, 0, "", "AH",
         "Αλλάζω σε, Κούπες.", true, "", 0, 0},
        {"F: hearts before diamonds", kThree, "2D 2H AS", "5C", 0, 0, "", "AH",
         "Αλλάζω σε, Κούπες.", true, "", 0, 0},
        {"F: diamonds before clubs", kThree, "2D 3C AS", "5H", 0, 0, "", "AD", "Αλλάζω σε, Καρό.",
         true, "", 0, 0},
        {"F: clubs by a higher count", kThree, "2C 3C 4D AS", "5H", 0, 0, "", "AC",
         "Αλλάζω σε, Σπαθί.", true, "", 0, 0},
        {"F: spades by a higher count", kThree, "2S 3S 4H AD", "5C", 0, 0, "", "AS",
         "Αλλάζω σε, Μπαστούνι.", true, "", 0, 0},
        {"F: a hand of Aces names hearts", kThree, "AD AS", "5C", 0, 0, "", "AH",
         "Αλλάζω σε, Κούπες.", true, "Κάρτα μία!", 0, 0},
        {"the drawn card is laid", kThree, "2D 3D", "5C", 0, 0, "9C", "9C",
         "Τράβηξα φύλλο. Ρίχνω 9.", true, "", 0, 0},
        {"the drawn card does not fit: pass", kThree, "2D 3D", "5C", 0, 0, "9H", "",
         "Τράβηξα φύλλο. Πάσο", true, "Πάσο", 0, 0},
        {"a drawn Ace takes the preferred suit", kThree, "2D 3D", "5C", 0, 0, "AS", "AD",
         "Τράβηξα φύλλο. Αλλάζω σε, Καρό.", true, "", 0, 0},
        {"a drawn Ace stays on an Ace", kThree, "AD 5C", "AH", 0, 0, "AS", "",
         "Τράβηξα φύλλο. Πάσο", true, "Πάσο", 0, 0},
        {"a chain answered with the first 7", kThree, "3C 7S 7D", "7H", 1, 2, "", "7S",
         "Τράβα 4 φύλλα!!!Ρίχνω 7.", true, "", 2, 4},
        {"a chain paid, then a card laid", kThree, "3C", "7H", 1, 2, "2S 9H", "9H",
         "Τράβηξα 2 φύλλα, Ρίχνω 9.", true, "", 0, 0},
        {"a chain paid, one more drawn, pass", kThree, "3C", "7H", 1, 2, "2S 4S 5D", "",
         "Τράβηξα 2 φύλλα, Τράβηξα φύλλο. Πάσο", true, "Πάσο", 0, 0},
        {"a chain paid, a 7 starts a new one", kThree, "3C", "7H", 1, 2, "2S 7D", "7D",
         "Τράβηξα 2 φύλλα, Τράβα 2 φύλλα!!!Ρίχνω 7.", true, "", 1, 2},
        {"the second-to-last card", kThree, "KC 3D", "5C", 0, 0, "", "KC", "Ρίχνω Ρήγα", true,
         "Κάρτα μία!", 0, 0},
        {"the second-to-last card an 8", kThree, "8C 3D", "5C", 0, 0, "", "8C", "Ρίχνω 8.", false,
         "", 0, 0},
        {"a Jack", kThree, "JC 2D 3D", "5C", 0, 0, "", "JC", "Ρίχνω Βαλέ", true, "", 0, 0},
        {"a 10", kThree, "10C 2D 3D", "5C", 0, 0, "", "10C", "Ρίχνω 10.", true, "", 0, 0},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.person, c.computer, c.top);
        stackDeck(c.deck);
        t.SevenCount = c.sevenCount;
        t.SevenDraw = c.sevenDraw;
        // Ids are compared, not faces, so a lay is noticed whatever suit an Ace takes.
        const int top = t.TopCard;

        Timer1Timer(t);

        EXPECT_EQ(t.ui.Label2, c.label2);
        if (*c.laid) {
            const auto [suit, value] = parseCard(c.laid);
            // Stops the test here if nothing was laid, since the checks below would then read the
            // old top card.
            ASSERT_NE(t.TopCard, top);
            // A laid Ace carries the suit it named on the card itself: the AD of case B is
            // expected as the AH.
            EXPECT_EQ(t.Cards[t.TopCard].Suit, suit);
            EXPECT_EQ(t.Cards[t.TopCard].Value, value);
            // The starting card takes the first pile place, so the laid one shows in the second.
            EXPECT_EQ(t.PileCards[2].Suit, suit);
            EXPECT_EQ(t.PileCards[2].Value, value);
            // The card's own control is hidden once laid; the pile shows its face through separate
            // slots.
            EXPECT_FALSE(t.Cards[t.TopCard].Visible);
            EXPECT_FALSE(computerHolds(t.TopCard));
        } else {
            EXPECT_EQ(t.TopCard, top);
        }
        EXPECT_EQ(t.PlayersTurn, c.personsTurn);
        EXPECT_EQ(t.ui.Label3Visible, *c.label3 != 0);
        // The text is compared just when the caption should be visible, as a hidden one may hold
        // anything.
        if (*c.label3) {
            EXPECT_EQ(t.ui.Label3, c.label3);
        }
        // Answering a 7 adds to the chain, from 1 and 2 to 2 and 4. Paying clears it first, so a 7
        // laid afterwards starts again at 1 and 2.
        EXPECT_EQ(t.SevenCount, c.sevenCountAfter);
        EXPECT_EQ(t.SevenDraw, c.sevenDrawAfter);
        EXPECT_EQ(t.ui.poslab1, std::to_string(t.ComputerCount));
        EXPECT_EQ(t.ui.Labelst, c.personsTurn ? "Παίζει ο Νίκος." : "Παίζει ο Υπολογιστής.");
        EXPECT_TRUE(t.ui.Timer1Enabled);
        // A tick that moves still counts its second.
        EXPECT_EQ(t.SecondsPlayed, 1);
    }
}

// The two cases fail one condition each: in the first the game is active but it is the person's
// turn, in the second it is the computer's turn but no game is on.
TEST_F(ComputerTurnTest, ATickOutsideTheComputersTurnOnlyCountsASecond) {
    struct Case {
        const char* name;
        bool playersTurn, gameActive;
    };
    for (const Case& c : {Case{"the person's turn", true, true}, Case{"no game", false, false}}) {
        SCOPED_TRACE(c.name);
        start(kThree, "KC 3D", "5C");
        t.PlayersTurn = c.playersTurn;
        t.GameActive = c.gameActive;
        t.SecondsPlayed = 41;
        Timer1Timer(t);
        EXPECT_EQ(t.SecondsPlayed, 42);
        EXPECT_EQ(t.ComputerCount, 2);
        EXPECT_EQ(t.ui.Label2, "old text");
        EXPECT_TRUE(t.ui.Timer1Enabled);
        EXPECT_EQ(t.PlayersTurn, c.playersTurn);
    }
}

// One tick lays one card, even when an 8 keeps the turn: the 8C goes first, the KC follows on its
// suit, and the 2D is left.
TEST_F(ComputerTurnTest, AfterAnEightItMovesAgainOnTheNextTick) {
    start(kThree, "8C KC 2D", "5C");
    Timer1Timer(t);
    EXPECT_FALSE(t.PlayersTurn);
    EXPECT_EQ(t.ui.Labelst, "Παίζει ο Υπολογιστής.");
    Timer1Timer(t);
    EXPECT_EQ(t.ui.Label2, "Ρίχνω Ρήγα");
    EXPECT_TRUE(t.PlayersTurn);
    EXPECT_EQ(t.ui.Labelst, "Παίζει ο Νίκος.");
    EXPECT_EQ(t.ComputerCount, 1);
}

TEST_F(ComputerTurnTest, TheStatusLineUsesTheArticle) {
    start(kThree, "KC 3D 4D", "5C");
    t.PlayerName = "Μαρία";
    t.ArticleLetter = "η";
    Timer1Timer(t);
    EXPECT_EQ(t.ui.Labelst, "Παίζει η Μαρία.");
}

TEST_F(ComputerTurnTest, ItsLastCardEndsTheRoundInTheSameTick) {
    start("KH 2S", "5C", "9C");
    // Set to true so that the change of leader after the round can be seen.
    t.PlayerStarts = true;
    Timer1Timer(t);
    // The person pays for the cards still held: 10 for the KH and 2 for the 2S.
    EXPECT_EQ(t.PlayerScore, 12);
    EXPECT_EQ(prompts.messages,
              std::vector<std::string>{
                  "Σκορ:\nΝίκος: 12\nΥπολογιστής: 0\nΕτοιμος για τον επόμενο γύρο;"});
    // The next round is dealt, the computer leading.
    EXPECT_FALSE(t.PlayerStarts);
    // Full hands show that the new deal was done before the tick returned.
    EXPECT_EQ(t.PlayerCount, 7);
    EXPECT_EQ(t.ComputerCount, 7);
    EXPECT_FALSE(t.PlayersTurn);
    EXPECT_EQ(t.ui.Labelst, "Παίζει ο Υπολογιστής.");
    EXPECT_EQ(t.ui.sc1lab, "12");
    EXPECT_TRUE(t.ui.Timer1Enabled);
    EXPECT_TRUE(t.GameActive);
}

struct GameEndCase {
    const char* name;
    const char* lastCard;
    const char* statusAfter;
};

TEST_F(ComputerTurnTest, ItsLastCardCanWinTheGame) {
    const GameEndCase cases[] = {
        {"a King hands the turn over first", "KC", "Παίζει ο Νίκος."},
        {"an 8 keeps the status line", "8C", "Παίζει ο Υπολογιστής."},
    };
    for (const GameEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        start("KH 2S", c.lastCard, "9C");
        // Filled anew for each case, so the win and loss recorded by the first do not add to the
        // second.
        t.Roster[1] = rpl{"Νίκος", 0, 0};
        t.Roster[2] = rpl{kComputerName, 0, 0};
        t.RosterCount = 2;
        // The KH and 2S add 12, giving 107, which ends the game; the computer wins with the lower
        // total of 30.
        t.PlayerScore = 95;
        t.ComputerScore = 30;
        t.ui.sc2lab = "30";
        Timer1Timer(t);
        EXPECT_FALSE(t.GameActive);
        EXPECT_EQ(t.PlayerScore, 107);
        EXPECT_EQ(prompts.messages,
                  std::vector<std::string>{"Σκορ:\nΝίκος: 107\nΥπολογιστής: 30\nΚαι νικητής "
                                           "ανακυρήσεται ο Υπολογιστής !!!"});
        EXPECT_EQ(t.ComputerGames, 1);
        EXPECT_EQ(t.ui.Labcomg, "1");
        EXPECT_EQ(t.ui.Labplg, "0");
        EXPECT_EQ(t.Roster[2].Wins, 1);
        EXPECT_EQ(t.Roster[1].Losses, 1);
        // Unlike the end of a round, the end of a game stops the timer.
        EXPECT_FALSE(t.ui.Timer1Enabled);
        EXPECT_EQ(t.ui.Button1, "Αρχή");
        EXPECT_EQ(t.ui.Label2, kStartPrompt);
        EXPECT_FALSE(t.ui.passbVisible);
        EXPECT_EQ(t.ui.Labelst, c.statusAfter);
        EXPECT_EQ(t.ui.sc1lab, "107");
    }
}

TEST_F(ComputerTurnTest, AChainLongerThanTheDeckIsPaidWithWhatThereIs) {
    // The person holds the hearts and the other 7s; the computer all the rest
    // but the one card left to draw, the 2 of clubs.
    const std::string person = "2H 3H 4H 5H 6H 8H 9H 10H JH QH KH 7C 7D 7S";
    // The person holds 14 cards and the computer 36; with the 7H on the pile, the 2C is the 52nd
    // and sole card to draw.
    start(person, facesExcept(person + " 7H 2C"), "7H");
    ASSERT_EQ(t.NextDraw, 52);
    t.SevenCount = 1;
    t.SevenDraw = 2;
    // Remembered before the tick, because the Ace laid on it becomes the new top card.
    const int seven = t.TopCard;

    Timer1Timer(t);

    // It draws the one card there is, owes nothing more, and (no heart, no 7)
    // lays an Ace naming diamonds, which tie with clubs and spades.
    EXPECT_EQ(t.ui.Label2, "Τράβηξα 1 φύλλα, Αλλάζω σε, Καρό.");
    // The second card owed is dropped, not carried over to a later turn.
    EXPECT_EQ(t.SevenCount, 0);
    EXPECT_EQ(t.SevenDraw, 0);
    EXPECT_TRUE(t.PlayersTurn);
    // The 7 it covered is the one card free again: it comes up as the deck card.
    EXPECT_EQ(t.NextDraw, seven);
    EXPECT_TRUE(t.Cards[seven].Visible);
    EXPECT_EQ(t.Cards[seven].State, ctBack);
}

TEST_F(ComputerTurnTest, WithNothingToDrawItPasses) {
    // An Ace on top, no heart and nothing to draw.
    const std::string person = "2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH";
    // Twelve hearts with the person, one on the pile and 39 cards with the computer leave none
    // free. The computer's three Aces do not help, as an Ace is not laid on an Ace.
    start(person, facesExcept(person + " AH"), "AH");
    t.DeckRecycled = true;
    ASSERT_EQ(t.NextDraw, 0);
    const int count = t.ComputerCount;
    Timer1Timer(t);
    EXPECT_EQ(t.ui.Label2, "Πάσο");
    // An unchanged count shows that it neither drew nor laid.
    EXPECT_EQ(t.ComputerCount, count);
    EXPECT_TRUE(t.PlayersTurn);
}

TEST_F(ComputerTurnTest, EightsComingBackFromTheDeckDoNotKeepTheTurnForever) {
    // The deck holds only the 8 of spades and the computer nothing to lay on
    // the 8 of clubs. Each 8 it draws and lays brings the other back up as
    // the deck card; after five draws in the turn it passes instead.
    const std::string person = facesExcept("3D 7D 8C 8S");
    start(person, "3D 7D", "8C");
    ASSERT_EQ(t.NextDraw, 52);

    // The 8s alternate on the pile: draws 1, 3 and 5 lay the 8S, draws 2 and 4 the 8C, so the 8S
    // is on top after the loop.
    for (int draw = 1; draw <= 5; ++draw) {
        SCOPED_TRACE(draw);
        Timer1Timer(t);
        EXPECT_EQ(t.ui.Label2, "Τράβηξα φύλλο. Ρίχνω 8.");
        EXPECT_FALSE(t.PlayersTurn);
        EXPECT_NE(t.NextDraw, 0);
    }
    // A deck card is still there, so this pass comes from the limit on draws and not from an empty
    // deck.
    Timer1Timer(t);
    EXPECT_EQ(t.ui.Label2, "Πάσο");
    EXPECT_TRUE(t.PlayersTurn);
    // Still the 3D and 7D, since every 8 drawn was laid in the same tick.
    EXPECT_EQ(t.ComputerCount, 2);

    // Its next turn may draw again: the person lays the 2 of spades on the
    // 8 of spades, and the computer draws the 8 of clubs, which does not fit.
    ASSERT_EQ(t.Cards[t.TopCard].Suit, csSpades);
    // The card is looked up by face because a click takes an id, and ids depend on how the hands
    // were set up.
    int twoOfSpades = 0;
    for (int i = 1; i <= t.PlayerCount; ++i)
        if (t.Cards[t.PlayerHand[i]].Value == 2 && t.Cards[t.PlayerHand[i]].Suit == csSpades)
            twoOfSpades = t.PlayerHand[i];
    FormClick(t, twoOfSpades);
    // Confirms that the lay was accepted and the turn passed on; otherwise the next tick would
    // just count a second.
    ASSERT_FALSE(t.PlayersTurn);
    Timer1Timer(t);
    EXPECT_EQ(t.ui.Label2, "Τράβηξα φύλλο. Πάσο");
}

} // namespace
