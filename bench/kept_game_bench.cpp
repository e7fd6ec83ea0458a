// The cost of keeping the game after a move: the record alone (into a
// reused buffer), the whole save as the window makes it (record, compare,
// QSaveFile to a temporary file, rename), and reading a record back. Each
// reports the heap allocations it made per save or read.
#include "AllocationCounter.h"
#include "storage/KeptGame.h"
#include "window/MainWindow.h"
#include "window/OpponentChoice.h"
#include "engine/KeptGameRecord.h"
#include "table/Random.h"
#include "testsupport/ScriptedPrompts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A window with a game a few moves in, its pl.dat in a folder of its own.
struct GameInProgress {
    GameInProgress() : window(library, prompts, random, clock, dir.filePath("pl.dat")) {
        prompts.nameAnswers.push_back(QStringLiteral("Νίκος"));
        window.Button1Click();
        for (int i = 0; i < 6 && window.table().GameActive; ++i) {
            if (window.table().PlayersTurn) {
                window.FormClick(window.table().NextDraw);
                window.passbClick();
            } else {
                window.Timer1Timer();
            }
        }
    }
    // What the window's opponent has learnt, as the window hands it over.
    KeptGame::Learnt learnt() {
        return [this] {
            OpponentChoice& opponent = *window.opponent;
            opponent.learn();
            return OpponentMemory{opponent.strong(), opponent.computerClues(),
                                  opponent.personClues()};
        };
    }
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    MersenneSource random;
    SystemClock clock;
    CardLibrary library;
    TForm1 window;
};

void countAllocations(benchmark::State& state, long before) {
    state.counters["allocs/op"] = benchmark::Counter(double(allocations - before) /
                                                     double(state.iterations()));
}

// The record of the game as it stands, the strong opponent off.
void writeRecord(GameInProgress& game, std::vector<std::uint8_t>& bytes) {
    const Table& t = game.window.table();
    writeKeptGame(t, t.random->position(), false, game.window.opponent->computerClues(),
                  game.window.opponent->personClues(), bytes);
}

void BM_KeptGameRecord(benchmark::State& state) {
    GameInProgress game;
    std::vector<std::uint8_t> bytes;
    writeRecord(game, bytes);
    const long before = allocations;
    for (auto _ : state) {
        writeRecord(game, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    countAllocations(state, before);
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_KeptGameRecord)->Unit(benchmark::kMicrosecond);

// A keeper of the same window in a folder of its own, run after each
// change that move() makes to the table.
template <typename Move>
void keepAfterEach(benchmark::State& state, Move move) {
    GameInProgress game;
    QTemporaryDir other;
    const KeptGame::Learnt learnt = game.learnt();
    KeptGame kept(other.filePath("pl.dat"));
    kept.afterMove(game.window.table(), false, learnt);
    if (!kept.holds()) state.SkipWithError("no lock");
    const long before = allocations;
    for (auto _ : state) {
        Table& t = game.window.table();
        move(t);
        kept.afterMove(t, false, learnt);
    }
    countAllocations(state, before);
}

// As after a move: the game has changed (here the cheat's mark, with a
// second more played), so the record differs and goes to disk.
void BM_KeptGameSave(benchmark::State& state) {
    keepAfterEach(state, [](Table& t) {
        ++t.SecondsPlayed;
        t.CheatOn = !t.CheatOn;
    });
}
BENCHMARK(BM_KeptGameSave)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_KeptGameSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A tick of the clock with nobody moving: the time alone is not written.
void BM_KeptGameTick(benchmark::State& state) {
    keepAfterEach(state, [](Table& t) { ++t.SecondsPlayed; });
}
BENCHMARK(BM_KeptGameTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_KeptGameRead(benchmark::State& state) {
    GameInProgress game;
    std::vector<std::uint8_t> bytes;
    writeRecord(game, bytes);
    Table into = game.window.table();
    KeptExtras extras;
    const long before = allocations;
    for (auto _ : state)
        if (readKeptGame(bytes, into, extras) != RecordFault::None) state.SkipWithError("refused");
    countAllocations(state, before);
}
BENCHMARK(BM_KeptGameRead)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
