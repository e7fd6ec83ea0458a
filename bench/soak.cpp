// The long soak: a million whole games (or as many as asked) between the
// scripted person and the computer, the table checked after every move.
//
//   soak [games] [first seed]
//
// Prints the games, moves, rounds, violations (must be 0), the longest game
// and the wall time. Exits 1 when any game broke the table or did not end.
#include "Layout.h"
#include "table/tests/ScriptedPerson.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const long games = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const std::uint32_t firstSeed = argc > 2 ? std::uint32_t(std::atol(argv[2])) : 1;
    // One table stands for one sitting at the program: one person, a run of
    // games in a row. A fresh table every so often varies names and seeds.
    constexpr long kGamesPerTable = 1000;
    constexpr long kMoveBound = 100'000;
    constexpr int kViolationsShown = 10;

    long played = 0, moves = 0, personMoves = 0, computerMoves = 0, rounds = 0;
    long personWins = 0, emptyDeckMoves = 0, violations = 0, longest = 0;
    std::uint32_t longestSeed = 0;
    long longestGame = 0;
    const auto started = std::chrono::steady_clock::now();

    for (std::uint32_t seed = firstSeed; played < games; ++seed) {
        MersenneSource deal, person;
        person.seed(seed);
        PlaythroughPrompts prompts(person);
        FixedClock clock;
        clock.now = uniformBelow(person, 86'400'000);
        Table t{prompts, deal, clock};
        CreateCardControls(t);
        fileName(t, seed % 2 ? "Μαρία" : "Νίκος");
        for (long game = 0; game < kGamesPerTable && played < games; ++game, ++played) {
            const GameFigures f = playGame(t, prompts, clock, person, kMoveBound);
            moves += f.moves;
            personMoves += f.personMoves;
            computerMoves += f.computerMoves;
            rounds += f.rounds;
            personWins += f.personWon;
            emptyDeckMoves += f.emptyDeckMoves;
            if (f.moves > longest) {
                longest = f.moves;
                longestSeed = seed;
                longestGame = game;
            }
            if (f.violation) {
                if (++violations <= kViolationsShown)
                    std::printf("violation: %s (card %d) seed %u game %ld move %ld\n",
                                f.violation.what, f.violation.card, seed, game, f.moves);
                ++played;
                break; // the table may be in any state now: start a fresh one
            }
        }
    }

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("games              %ld\n", played);
    std::printf("moves              %ld (person %ld, computer %ld)\n", moves, personMoves,
                computerMoves);
    std::printf("rounds             %ld\n", rounds);
    std::printf("games the person won %ld\n", personWins);
    std::printf("moves on an empty deck %ld\n", emptyDeckMoves);
    std::printf("longest game       %ld moves (seed %u, game %ld)\n", longest, longestSeed,
                longestGame);
    std::printf("invariant violations %ld\n", violations);
    std::printf("wall time          %.1f s (%.0f games/s, %.0f moves/s)\n", seconds,
                played / seconds, moves / seconds);
    return violations == 0 ? 0 : 1;
}
