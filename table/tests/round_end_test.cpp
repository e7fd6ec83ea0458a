/*
 * Exercises the end of a round: the cards left in one hand are counted onto that side's score, and
 * the game then either stops with a winner or deals the next round. A test lays out the table with
 * start, gives both sides a score with setScores, and calls the end function for the side that
 * went out. It then compares the table, the labels and the recorded prompts. Further tests reach
 * the same ending through a click and check when the limit may be changed.
 */
#include "PlayerTurn.h"
#include "RoundEnd.h"
#include "TableFixture.h"

#include <gtest/gtest.h>

namespace {

struct RoundEndTest : TableFixture, ::testing::Test {
    // A round that has just ended: one hand empty, the game still running.
    void start(std::string_view person, std::string_view computer) {
        // Tests that loop over cases call start repeatedly, so old messages must go or the checks
        // on the recorded list would count earlier cases too.
        prompts = RecordingPrompts{};
        setUp(person, computer, "5C");
        t.Roster[1] = rpl{t.PlayerName, 0, 0};
        t.Roster[2] = rpl{kComputerName, 0, 0};
        t.RosterCount = 2;
        t.PlayerStarts = true;
        t.ui.Labelst = "Παίζει ο Υπολογιστής.";
    }
    // Writes each score and its label together, so the table begins in agreement with what it
    // displays.
    void setScores(std::int64_t person, std::int64_t computer) {
        t.PlayerScore = person;
        t.ComputerScore = computer;
        t.ui.sc1lab = std::to_string(person);
        t.ui.sc2lab = std::to_string(computer);
    }
};

TEST(CardPoints, FaceValueUpToNineThenTen) {
    // Index 0 is a filler that lets the card value be the index; 11, 12 and 13 count 10 just like
    // the ten.
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10};
    for (int value = 1; value <= 13; ++value)
        EXPECT_EQ(cardPoints(value), expected[value]) << value;
}

struct LimitCase {
    const char* name;
    bool personOut;
    int limit;
    // The side that went out starts at 0, so this score alone decides whether the limit is passed.
    std::int64_t scoreBefore; // of the side still holding cards
    const char* hand;         // that side's cards
    bool gameEnds;
};

// The limit itself is still allowed: 90 plus a King makes 100 and play goes on, while a further
// Ace makes 101 and ends the game.
TEST_F(RoundEndTest, AScoreEndsTheGameOnlyAboveTheLimit) {
    const LimitCase cases[] = {
        {"person out, exactly the limit", true, 100, 90, "KS", false},
        {"person out, one more", true, 100, 90, "KS AC", true},
        {"computer out, exactly the limit", false, 100, 90, "KS", false},
        {"computer out, one more", false, 100, 90, "KS AC", true},
        {"limit 50, exactly", true, 50, 45, "5D", false},
        {"limit 50, one more", false, 50, 45, "6D", true},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.personOut) {
            start("", c.hand);
            setScores(0, c.scoreBefore);
        } else {
            start(c.hand, "");
            setScores(c.scoreBefore, 0);
        }
        t.GameLimit = c.limit;
        // The hands are chosen to land exactly on the limit or one above it. With limit 50 and 45
        // before, that is 50 for the five and 51 for the six.
        const std::int64_t after =
            c.scoreBefore + (c.gameEnds ? c.limit - c.scoreBefore + 1 : c.limit - c.scoreBefore);
        if (c.personOut)
            EndRoundPersonOut(t);
        else
            EndRoundComputerOut(t);
        EXPECT_EQ(c.personOut ? t.ComputerScore : t.PlayerScore, after);
        EXPECT_EQ(c.personOut ? t.ui.sc2lab : t.ui.sc1lab, std::to_string(after));
        EXPECT_EQ(t.GameActive, !c.gameEnds);
        EXPECT_EQ(t.ui.Timer1Enabled, !c.gameEnds);
        // Asserted rather than expected, because the next line reads the first message and must
        // not run on an empty list.
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].find("Και νικητής") != std::string::npos, c.gameEnds);
        // The winner changes with the side that went out, so the sum of both counters is compared.
        EXPECT_EQ(t.PlayerGames + t.ComputerGames, c.gameEnds ? 1 : 0);
    }
}

TEST_F(RoundEndTest, ThePersonWinsTheGame) {
    start("", "KS 5H AD");
    t.PlayerName = "Μαρία";
    t.ArticleLetter = "η";
    // start has already filled the roster with the earlier name, so the entry is renamed along
    // with PlayerName for the win to be looked up under one name.
    t.Roster[1].Name = "Μαρία";
    setScores(7, 90);
    EndRoundPersonOut(t);

    EXPECT_EQ(t.ComputerScore, 106); // 10 + 5 + 1
    EXPECT_EQ(prompts.messages,
              std::vector<std::string>{"Σκορ:\nΜαρία: 7\nΥπολογιστής: 106\nΚαι νικητής "
                                       "ανακυρήσεται η Μαρία !!!"});
    EXPECT_FALSE(t.GameActive);
    EXPECT_EQ(t.PlayerGames, 1);
    EXPECT_EQ(t.ui.Labplg, "1");
    EXPECT_EQ(t.ui.Labcomg, "0");
    EXPECT_EQ(t.Roster[1].Wins, 1);
    EXPECT_EQ(t.Roster[2].Losses, 1);
    EXPECT_EQ(t.ui.Labelst, "");
    EXPECT_FALSE(t.ui.Timer1Enabled);
    EXPECT_EQ(t.ui.Button1, "Αρχή");
    EXPECT_EQ(t.ui.Label2, kStartPrompt);
    EXPECT_FALSE(t.ui.passbVisible);
    EXPECT_EQ(t.ui.sc2lab, "106");
    // The computer's cards stay face up until the next deal.
    for (int i = 1; i <= t.ComputerCount; ++i)
        EXPECT_EQ(t.Cards[t.ComputerHand[i]].State, ctFront);
}

// The article also selects the word ending in the question: "ο" gives "Ετοιμος" and "η" gives
// "Ετοιμη".
struct NextRoundCase {
    const char* name;
    const char* article;
    const char* playerName;
    bool personOut;
    const char* message;
};

// The lead passes on from whoever started the last round, not from who went out: start sets
// PlayerStarts, so the computer leads in all three cases. The hand is worth 10 + 5 + 1 = 16,
// giving 46 for the computer or 36 for the person.
TEST_F(RoundEndTest, TheScoresAreShownAndTheOtherSideLeadsTheNextRound) {
    const NextRoundCase cases[] = {
        {"he went out", "ο", "Νίκος", true,
         "Σκορ:\nΝίκος: 20\nΥπολογιστής: 46\nΕτοιμος για τον επόμενο γύρο;"},
        {"she went out", "η", "Μαρία", true,
         "Σκορ:\nΜαρία: 20\nΥπολογιστής: 46\nΕτοιμη για τον επόμενο γύρο;"},
        {"the computer went out", "ο", "Νίκος", false,
         "Σκορ:\nΝίκος: 36\nΥπολογιστής: 30\nΕτοιμος για τον επόμενο γύρο;"},
    };
    for (const NextRoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.personOut ? "" : "KS 5H AD", c.personOut ? "KS 5H AD" : "");
        t.PlayerName = c.playerName;
        t.ArticleLetter = c.article;
        setScores(20, 30);
        t.ui.sc1lab = t.ui.sc2lab = "stale"; // the message reads the scores themselves
        // Nonzero values, so that the zeros checked below prove the seven chain was cleared for
        // the new round.
        t.SevenCount = 1;
        t.SevenDraw = 2;
        if (c.personOut)
            EndRoundPersonOut(t);
        else
            EndRoundComputerOut(t);
        EXPECT_EQ(prompts.messages, std::vector<std::string>{c.message});
        EXPECT_FALSE(t.PlayerStarts);
        EXPECT_FALSE(t.PlayersTurn);
        EXPECT_EQ(t.ui.Labelst, "Παίζει ο Υπολογιστής.");
        EXPECT_EQ(t.PlayerCount, 7);
        EXPECT_EQ(t.ComputerCount, 7);
        EXPECT_EQ(t.SevenCount, 0);
        EXPECT_EQ(t.SevenDraw, 0);
        EXPECT_TRUE(t.ui.Timer1Enabled);
        EXPECT_TRUE(t.GameActive);
    }
}

// The click lays the person's only card, which ends the round without a direct call to an end
// function. The computer is charged for its King alone, 0 + 10, and no chain is carried over.
TEST_F(RoundEndTest, ASevenAsTheLastCardMakesNoOneDraw) {
    start("7C", "KS");
    FormClick(t, 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(t.ComputerScore, 10);
    EXPECT_EQ(t.SevenCount, 0);
    EXPECT_EQ(t.SevenDraw, 0);
}

// Six cards of ten points take 199 to 259, which would show as 3 if the score were kept in eight
// bits.
TEST_F(RoundEndTest, ScoresArePlainNumbersPast255) {
    start("", "KS KH KD KC QS QH");
    t.GameLimit = 200;
    setScores(0, 199);
    EndRoundPersonOut(t);
    EXPECT_EQ(t.ComputerScore, 259);
    EXPECT_EQ(t.ui.sc2lab, "259");
    EXPECT_FALSE(t.GameActive);
}

struct LimitChange {
    std::int64_t person, computer;
    int limit;
    bool accepted;
};

// A new limit must lie strictly above both scores: with 99 a limit of 100 is accepted, with 100 it
// is refused. This is stricter than the round end, where a score equal to the limit lets the game
// continue.
TEST_F(RoundEndTest, TheLimitCannotBeSetAtOrBelowAScore) {
    const LimitChange cases[] = {
        {100, 0, 100, false}, {0, 100, 100, false}, {99, 99, 100, true}, {120, 0, 50, false},
        {0, 120, 100, false}, {120, 0, 150, true},  {0, 120, 200, true}, {0, 0, 50, true},
    };
    for (const LimitChange& c : cases) {
        SCOPED_TRACE(testing::Message() << c.person << "/" << c.computer << " to " << c.limit);
        start("2D", "3D");
        t.GameLimit = 100;
        setScores(c.person, c.computer);
        EXPECT_EQ(ChangeGameLimit(t, c.limit), c.accepted);
        // A refusal must leave the old limit of 100 in force as well as show the message.
        EXPECT_EQ(t.GameLimit, c.accepted ? c.limit : 100);
        if (c.accepted)
            EXPECT_TRUE(prompts.messages.empty());
        else
            EXPECT_EQ(prompts.messages,
                      std::vector<std::string>{"Δεν γίνεται να αλλαχτεί το όριο αν κάποιος παίκτης "
                                               "το έχει ήδη περάσει."});
    }
}

} // namespace
