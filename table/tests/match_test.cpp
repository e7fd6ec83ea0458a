/*
 * Covers what surrounds the play itself: the article for a name, choosing a player, and starting,
 * stopping and leaving a match. The fixture creates the card controls first, then each test sets
 * fields of the shared Table, makes a call and checks both the game state and the texts in t.ui.
 * The finished-game counters link several of these steps, since they decide whether a name is
 * asked for and whether statistics are marked for saving.
 */
#include "Layout.h"
#include "Match.h"
#include "TableFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(ArticleForTest, DecidedByTheLastLetter) {
    struct Case {
        const char* name;
        const char* article;
    };
    // Accents and capitals matter for Greek: final α and η give "η", but accented ά and ή give
    // "ο". Capital Ι gives "η" while small ι gives "ο". Latin a, h and i give "η" in either case.
    // Other endings and an empty name fall back to "ο", and so does a name ending in half a UTF-8
    // character, where the η before it must not count.
    const std::vector<Case> cases = {
        {"Μαρία", "η"}, {"Ελένη", "η"},   {"ΜΑΡΙΑ", "η"},   {"ΕΛΕΝΗ", "η"},  {"ΑΝΤΩΝΙ", "η"},
        {"Maria", "η"}, {"Sarah", "η"},   {"Heidi", "η"},   {"ANNA", "η"},   {"NOAH", "η"},
        {"MIMI", "η"},  {"Νίκος", "ο"},   {"Γιάννη", "η"},  {"Αντώνι", "ο"}, {"Βασίλι", "ο"},
        {"Ζωή", "ο"},   {"Γιαννιά", "ο"}, {"Τζοκονί", "ο"}, {"John", "ο"},   {"Sue", "ο"},
        {"x1", "ο"},    {"a", "η"},       {"", "ο"},        {"η\xce", "ο"}, // cut short
    };
    for (const auto& c : cases)
        EXPECT_EQ(articleFor(c.name), c.article) << c.name;
}

// The reference t binds to f.t, so f has to be declared first: members are initialised in order of
// declaration.
struct MatchFixture : ::testing::Test {
    TableFixture f;
    Table& t = f.t;
    void SetUp() override { CreateCardControls(t); }
};

// The current player stands at entry 1 and the computer at entry 2. A name not yet in the roster
// pushes the former first player to entry 3, and a player returning from entry 3 swaps with entry
// 1.
TEST_F(MatchFixture, FileNameKeepsTheRosterInOrder) {
    fileName(t, "Νίκος");
    ASSERT_EQ(t.RosterCount, 2);
    EXPECT_EQ(t.Roster[1], (rpl{"Νίκος", 0, 0}));
    EXPECT_EQ(t.Roster[2], (rpl{kComputerName, 0, 0}));
    EXPECT_EQ(t.PlayerName, "Νίκος");

    // The win serves as a marker: it shows below that the entry was moved with its counts and not
    // created again.
    t.Roster[1].Wins = 3;
    fileName(t, "Νίκος"); // already in front
    EXPECT_EQ(t.RosterCount, 2);
    EXPECT_EQ(t.Roster[1], (rpl{"Νίκος", 3, 0}));

    fileName(t, "νίκος"); // other capitals: someone new
    EXPECT_EQ(t.RosterCount, 3);
    EXPECT_EQ(t.Roster[1], (rpl{"νίκος", 0, 0}));
    EXPECT_EQ(t.Roster[3], (rpl{"Νίκος", 3, 0}));

    fileName(t, "Νίκος"); // returning from entry 3
    EXPECT_EQ(t.RosterCount, 3);
    EXPECT_EQ(t.Roster[1], (rpl{"Νίκος", 3, 0}));
    EXPECT_EQ(t.Roster[3], (rpl{"νίκος", 0, 0}));
    EXPECT_EQ(t.PlayerName, "Νίκος");
}

// Either counter being above zero is enough, so a match in which just one side has won does not
// ask again.
TEST_F(MatchFixture, NameIsAskedUntilAGameHasBeenFinished) {
    EXPECT_TRUE(needsName(t));
    t.ComputerGames = 1;
    EXPECT_FALSE(needsName(t));
    t.ComputerGames = 0;
    t.PlayerGames = 2;
    EXPECT_FALSE(needsName(t));
}

// The fields get leftovers of an earlier game first, so that each check proves a reset and not
// merely a default value.
TEST_F(MatchFixture, StartGameClearsTheGameAndDealsWithThePersonLeading) {
    t.PlayerName = "Ελένη";
    t.PlayerScore = 40;
    t.ComputerScore = 90;
    t.SevenCount = 2;
    t.SevenDraw = 4;
    t.HasDrawn = true;
    t.PlayerStarts = false;
    t.ui.Label2 = "Ο Υπολογιστής κέρδισε";

    StartGame(t);
    EXPECT_FALSE(t.ui.LogoVisible);
    EXPECT_EQ(t.PlayerScore, 0);
    EXPECT_EQ(t.ComputerScore, 0);
    EXPECT_EQ(t.ui.sc1lab, "0");
    EXPECT_EQ(t.ui.sc2lab, "0");
    EXPECT_EQ(t.ui.namlab, "Ελένη");
    EXPECT_EQ(t.ArticleLetter, "η");
    EXPECT_EQ(t.SevenCount, 0);
    EXPECT_EQ(t.SevenDraw, 0);
    EXPECT_FALSE(t.HasDrawn);
    EXPECT_TRUE(t.PlayerStarts);
    EXPECT_TRUE(t.PlayersTurn);
    EXPECT_TRUE(t.GameActive);
    EXPECT_TRUE(t.ui.passbVisible);
    EXPECT_EQ(t.ui.Button1, "Τέλος");
    EXPECT_TRUE(t.ui.DeckStackVisible);
    EXPECT_TRUE(t.ui.Timer1Enabled);
    // The deal writes the message line after it was emptied.
    EXPECT_EQ(t.ui.Label2, "Παίζεις");
    EXPECT_EQ(t.ui.Labelst, "Παίζει η Ελένη.");
    EXPECT_EQ(t.PlayerCount, 7);
    EXPECT_EQ(t.ComputerCount, 7);
    // Seven cards for each side and one on the pile use up ids 1 to 15 of the deal, leaving 16 as
    // the next to draw.
    EXPECT_EQ(t.NextDraw, 16);
}

// Stopping switches off the timer, the pass button and GameActive, and changes the button and
// prompt texts. Scores, game counts, roster, hands and visible cards stay as they were.
TEST_F(MatchFixture, StopGameCountsForNobodyAndLeavesTheTable) {
    t.PlayerName = "Νίκος";
    t.PlayerGames = 1;
    StartGame(t);
    t.PlayerScore = 12;
    // A full copy taken before the call, to compare against what StopGame must leave alone.
    const Table playing = t;

    StopGame(t);
    EXPECT_EQ(t.ui.Button1, "Αρχή");
    EXPECT_EQ(t.ui.Label2, kStartPrompt);
    EXPECT_FALSE(t.GameActive);
    EXPECT_FALSE(t.ui.passbVisible);
    EXPECT_FALSE(t.ui.Timer1Enabled);
    EXPECT_EQ(t.ui.Labelst, playing.ui.Labelst);
    EXPECT_EQ(t.PlayerScore, 12);
    EXPECT_EQ(t.PlayerGames, 1);
    EXPECT_EQ(t.PlayerHand, playing.PlayerHand);
    EXPECT_EQ(t.Roster, playing.Roster);
    for (int id = 1; id <= kCardCount; ++id)
        EXPECT_EQ(t.Cards[id].Visible, playing.Cards[id].Visible);
}

// StatsDirty is raised if either side has finished a game, and this has to be decided before the
// counters are cleared. Counts 0 and 1 mark it, counts 0 and 0 leave it false.
TEST_F(MatchFixture, ForgetPlayerClearsCountersAndKeepsFinishedGamesForSaving) {
    struct Case {
        int playerGames, computerGames;
        bool dirtyAfter;
    };
    for (const Case& c : {Case{0, 0, false}, Case{2, 0, true}, Case{0, 1, true}}) {
        t.GameActive = true;
        t.PlayerName = "Νίκος";
        // The same Table serves all three cases, so the flag raised by one must be lowered before
        // the next.
        t.StatsDirty = false;
        t.PlayerGames = c.playerGames;
        t.ComputerGames = c.computerGames;
        ForgetPlayer(t);
        EXPECT_FALSE(t.GameActive);
        EXPECT_TRUE(t.PlayerName.empty());
        EXPECT_EQ(t.StatsDirty, c.dirtyAfter);
        EXPECT_EQ(t.PlayerGames, 0);
        EXPECT_EQ(t.ComputerGames, 0);
        EXPECT_EQ(t.ui.Labplg, "0");
        EXPECT_EQ(t.ui.Labcomg, "0");
        EXPECT_TRUE(needsName(t));
    }
}

} // namespace
