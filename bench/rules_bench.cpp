// Speed of the rules on one core: the computer's move, and whole simulated
// games (scripted person against the computer, no checks). Also counts heap
// allocations inside the computer's moves: a move reuses the captions'
// buffers and should allocate nothing once the first game has sized them.
#include "AllocationCounter.h"
#include "ComputerTick.h"
#include "Layout.h"
#include "table/tests/ScriptedPerson.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {
} // namespace


namespace {

struct Sitting {
    MersenneSource deal, person;
    PlaythroughPrompts prompts{person};
    FixedClock clock;
    Table t{prompts, deal, clock};
    ScriptedPerson player{person, 70};

    Sitting() {
        person.seed(2024);
        CreateCardControls(t);
        fileName(t, "Νίκος");
    }

    // One move of whoever is to move; true when it was the computer's.
    bool step() {
        clock.now += 997;
        if (t.PlayersTurn) {
            player.act(t);
            return false;
        }
        Timer1Timer(t);
        return true;
    }
};

// Positions just before a computer move that does not end the round (those
// show the scores and deal, which is no part of a move's cost).
std::vector<Table> recordPositions(Sitting& s, std::size_t count) {
    std::vector<Table> positions;
    while (positions.size() < count) {
        StartGame(s.t);
        while (s.t.GameActive && positions.size() < count) {
            if (!s.t.PlayersTurn) {
                Table trial = s.t;
                const long rounds = s.prompts.scoreMessages;
                Timer1Timer(trial);
                if (trial.GameActive && s.prompts.scoreMessages == rounds) positions.push_back(s.t);
                s.prompts.scoreMessages = rounds;
            }
            s.step();
        }
    }
    return positions;
}

void BM_ComputerMove(benchmark::State& state) {
    Sitting s;
    const std::vector<Table> positions = recordPositions(s, 1024);
    std::vector<Table> work;
    for (auto _ : state) {
        state.PauseTiming();
        work = positions;
        state.ResumeTiming();
        for (Table& t : work)
            Timer1Timer(t);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(positions.size()));
}
BENCHMARK(BM_ComputerMove)->Unit(benchmark::kMicrosecond);

// Whole games; the first game sizes the captions, the counters then look at
// every later computer move that does not end a round.
void BM_WholeGames(benchmark::State& state) {
    Sitting s;
    StartGame(s.t);
    while (s.t.GameActive)
        s.step();
    long moves = 0, computerMoves = 0, allocatingMoves = 0;
    const long allocationsBefore = allocations.load();
    for (auto _ : state) {
        StartGame(s.t);
        while (s.t.GameActive) {
            const long rounds = s.prompts.scoreMessages;
            const long before = allocations.load(std::memory_order_relaxed);
            const bool computer = s.step();
            ++moves;
            if (!computer || !s.t.GameActive || s.prompts.scoreMessages != rounds) continue;
            ++computerMoves;
            allocatingMoves += allocations.load(std::memory_order_relaxed) != before;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves_per_game"] = double(moves) / double(state.iterations());
    state.counters["allocations_per_game"] =
        double(allocations.load() - allocationsBefore) / double(state.iterations());
    state.counters["computer_moves_checked"] = double(computerMoves);
    state.counters["computer_moves_allocating"] = double(allocatingMoves);
}
BENCHMARK(BM_WholeGames)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
