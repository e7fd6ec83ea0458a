// The cost of the save that counts a game, as a window makes it at a
// game's end: pl.dat's lock, the merge with the file as it is, and the
// replace of pl.dat (temporary file, sync, rename, the folder synced).
// Run on the disk that holds the folder given by TMPDIR: a tmpfs syncs
// nothing and hides what a real disk costs.
#include "storage/SettingsFile.h"
#include "table/Random.h"
#include "testsupport/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_SettingsSaveAtGameEnd(benchmark::State& state) {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    MersenneSource random;
    SystemClock clock;
    Table t(prompts, random, clock);
    SettingsFile settings(dir.filePath(QStringLiteral("pl.dat")));
    settings.load(t, prompts);
    t.PlayerName = "Νίκος";
    t.RosterCount = 2;
    t.Roster[1] = rpl{"Νίκος", 0, 0};
    t.Roster[2] = rpl{kComputerName, 0, 0};
    for (auto _ : state) {
        ++t.PlayerGames;
        ++t.Roster[1].Wins;
        settings.saveWhenGameEnded(t, prompts);
    }
    if (!prompts.shown.empty()) state.SkipWithError("a save failed");
}
BENCHMARK(BM_SettingsSaveAtGameEnd)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
