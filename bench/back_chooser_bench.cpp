// Opening the back chooser: from the menu click (show) to the dialog painted
// on screen, with a cold card library (first open after start-up) and a warm
// one (every later open), and how long the twelve backs take to appear.
#include "PaintWatch.h"
#include "dialogs/BackChooser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void waitForAllBacks(CardLibrary& library) {
    library.waitForBackgroundWork();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The dialog exists from start-up; a fresh library has parsed no deck.
void BM_BackChooserOpenCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<CardLibrary>();
        auto dialog = std::make_unique<TForm4>(*library);
        state.ResumeTiming();
        showUntilPainted(*dialog);
        state.PauseTiming();
        waitForAllBacks(*library);
        dialog.reset();
        library.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BackChooserOpenCold)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BackChooserAllBacksShownCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<CardLibrary>();
        auto dialog = std::make_unique<TForm4>(*library);
        state.ResumeTiming();
        showUntilPainted(*dialog);
        waitForAllBacks(*library);
        state.PauseTiming();
        dialog.reset();
        library.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BackChooserAllBacksShownCold)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BackChooserOpenWarm(benchmark::State& state) {
    CardLibrary library;
    TForm4 dialog(library);
    showUntilPainted(dialog);
    waitForAllBacks(library);
    dialog.hide();
    for (auto _ : state) {
        showUntilPainted(dialog);
        state.PauseTiming();
        dialog.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BackChooserOpenWarm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
