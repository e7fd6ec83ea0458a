// The long soak: a million whole games (or as many as asked) between the
// scripted person and the computer, the table checked after every move.
//
//   soak [games] [first seed] [strong:N]
//
// With "strong:N" the strong player (N play-outs a decision) takes the
// computer's seat, moving at its ticks as in the program.
//
// Prints the games, moves, rounds, violations (must be 0), the longest game
// and the wall time. Exits 1 when any game broke the table or did not end.
#include "ComputerTick.h"
#include "ComputerTurn.h"
#include "HandClues.h"
#include "Layout.h"
#include "Search.h"
#include "SeatView.h"
#include "table/tests/ScriptedPerson.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

int main(int argc, char** argv) {
    const long games = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const std::uint32_t firstSeed = argc > 2 ? std::uint32_t(std::atol(argv[2])) : 1;
    const std::string seat = argc > 3 ? argv[3] : "";
    const bool strong = seat.starts_with("strong");
    SearchSettings settings;
    if (strong && seat.find(':') != std::string::npos)
        settings.playouts = std::atoi(seat.c_str() + seat.find(':') + 1);
    HandClues clues;
    std::uint64_t decisions = 0;
    // The strong player's tick, as the program makes it: the clues learn
    // what the person did, then search, move, and search again while the
    // turn goes on after a draw or a paid chain.
    auto strongTick = [&](Table& t) {
        ++t.SecondsPlayed;
        clues.observe(seeFrom(t, Side::Computer));
        if (!t.GameActive || t.PlayersTurn) return;
        ComputerTurnBegin(t);
        for (;;) {
            const std::int64_t scores = t.PlayerScore + t.ComputerScore;
            const SeatMove m = chooseMove(seeFrom(t, Side::Computer), clues, settings, ++decisions);
            applyMove(t, m);
            if (m.kind == MoveKind::Lay || m.kind == MoveKind::Pass || !t.GameActive ||
                t.PlayerScore + t.ComputerScore != scores)
                break;
        }
        ComputerTurnEnd(t);
        clues.observe(seeFrom(t, Side::Computer));
    };
    const std::function<void(Table&)> tick =
        strong ? std::function<void(Table&)>(strongTick) : std::function<void(Table&)>(Timer1Timer);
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
        SeededSitting sitting(seed, seed % 2 ? "Μαρία" : "Νίκος");
        auto& [deal, person, prompts, clock, t] = sitting;
        for (long game = 0; game < kGamesPerTable && played < games; ++game, ++played) {
            const GameFigures f = playGame(t, prompts, clock, person, kMoveBound, tick);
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
