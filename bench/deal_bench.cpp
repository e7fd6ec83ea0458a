// Cost of dealing a round and of drawing a whole deck through its refills.
#include "table/Deck.h"
#include "table/Layout.h"
#include "table/Prompts.h"
#include "table/Random.h"

#include <benchmark/benchmark.h>

namespace {

struct SilentPrompts : Prompts {
    void showMessage(std::string_view) override {}
    std::optional<TCardSuit> chooseSuit() override { return std::nullopt; }
};

struct TickingClock : Clock {
    std::uint32_t now = 0;
    std::uint32_t millisecondsOfDay() override { return ++now; }
};

void BM_DealRound(benchmark::State& state) {
    SilentPrompts prompts;
    MersenneSource random;
    TickingClock clock;
    Table t{prompts, random, clock};
    CreateCardControls(t);
    for (auto _ : state) {
        DealRound(t);
        benchmark::DoNotOptimize(t.Cards);
    }
}
BENCHMARK(BM_DealRound);

// The computer draws everything; each card the person then lays goes back
// to the deck and is drawn again, so every draw after the first pass refills.
void BM_DrawThroughRefills(benchmark::State& state) {
    SilentPrompts prompts;
    MersenneSource random;
    TickingClock clock;
    Table t{prompts, random, clock};
    CreateCardControls(t);
    for (auto _ : state) {
        t.PlayerStarts = true;
        DealRound(t);
        while (DrawCard(t, Side::Computer)) {
        }
        for (int i = t.PlayerCount; i >= 2; --i) {
            const int id = t.PlayerHand[i];
            PushPile(t, t.Cards[id].Suit, t.Cards[id].Value);
            RemoveFromPlayerHand(t, id);
            t.Cards[id].Visible = false;
            t.TopCard = id;
            RefillEmptyDeck(t);
            DrawCard(t, Side::Computer);
        }
        benchmark::DoNotOptimize(t.ComputerCount);
    }
}
BENCHMARK(BM_DrawThroughRefills);

} // namespace

BENCHMARK_MAIN();
