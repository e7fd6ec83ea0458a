#include "Layout.h"
#include "ScriptedPerson.h"

#include <gtest/gtest.h>

namespace {

// Several tables, each playing a run of games the way the program does: one
// person, games one after another, the limit chosen afresh before each.
TEST(Playthrough, WholeGamesKeepTheTableConsistentAndEnd) {
    constexpr int kTables = 12;
    constexpr int kGamesPerTable = 150;
    constexpr long kMoveBound = 20'000;
    long longest = 0;
    long games = 0, personWins = 0, rounds = 0, emptyDeckMoves = 0;
    for (int table = 0; table < kTables; ++table) {
        MersenneSource deal, person;
        person.seed(std::uint32_t(1000 + table));
        PlaythroughPrompts prompts(person);
        FixedClock clock;
        clock.now = std::uint32_t(table) * 7'777'777u % 86'400'000u;
        Table t{prompts, deal, clock};
        CreateCardControls(t);
        fileName(t, table % 2 ? "Μαρία" : "Νίκος");
        for (int game = 0; game < kGamesPerTable; ++game) {
            GameFigures figures = playGame(t, prompts, clock, person, kMoveBound);
            ASSERT_FALSE(figures.violation)
                << figures.violation.what << " (card " << figures.violation.card << ") at table "
                << table << ", game " << game << ", move " << figures.moves;
            longest = std::max(longest, figures.moves);
            rounds += figures.rounds;
            emptyDeckMoves += figures.emptyDeckMoves;
            personWins += figures.personWon;
            ++games;
        }
        // The roster counted every game for this person and the computer.
        EXPECT_EQ(t.Roster[1].Wins, t.PlayerGames);
        EXPECT_EQ(t.Roster[1].Losses, t.ComputerGames);
        EXPECT_GT(prompts.suitChoices, 0);
    }
    RecordProperty("longest_game_moves", std::to_string(longest));
    RecordProperty("rounds", std::to_string(rounds));
    RecordProperty("empty_deck_moves", std::to_string(emptyDeckMoves));
    // The deck must run dry now and then, or its refill goes untested.
    EXPECT_GT(emptyDeckMoves, 0);
    // Both sides must win now and then, or one side's rules are broken.
    EXPECT_GT(personWins, 0);
    EXPECT_LT(personWins, games);
}

} // namespace
