// Start-up of the main window against a bare Qt window of the same size,
// each from construction to its first paint on screen, and the first deal
// ("Αρχή" to every dealt card painted) with a cold and a warm card library,
// and the cost of rendering the table when nothing has changed.
// Run under xvfb-run with QT_QPA_PLATFORM=xcb for real mapped windows.
#include "PaintWatch.h"
#include "window/MainWindow.h"
#include "cardctl/TCards.h"
#include "table/Random.h"
#include "testsupport/ScriptedPrompts.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// pl.dat is read from the current directory: keep the machine's out of it.
class InEmptyDirectory {
public:
    InEmptyDirectory() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~InEmptyDirectory() { QDir::setCurrent(previous_); }
    InEmptyDirectory(const InEmptyDirectory&) = delete;
    InEmptyDirectory& operator=(const InEmptyDirectory&) = delete;

private:
    QTemporaryDir dir_;
    QString previous_;
};

void BM_BareWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(kStartWidth, kStartHeight);
        showUntilPainted(*window);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareWindowShown)->Unit(benchmark::kMillisecond)->Iterations(20);

// What start-up does before the event loop: the picture check, the window
// with its cards and five dialogs, and the first show.
void BM_MainWindowShown(benchmark::State& state) {
    InEmptyDirectory here;
    ScriptedPrompts prompts;
    MersenneSource random;
    SystemClock clock;
    for (auto _ : state) {
        auto library = std::make_unique<CardLibrary>();
        if (!library->missingFaceDeckFile().isEmpty()) {
            state.SkipWithError("no card decks installed");
            return;
        }
        auto window = std::make_unique<TForm1>(*library, prompts, random, clock);
        window->centreOnScreen();
        showUntilPainted(*window);
        state.PauseTiming();
        window.reset();
        library.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond)->Iterations(20);

void dealAndPaint(TForm1& window, ScriptedPrompts& prompts) {
    prompts.nameAnswers.push_back(QStringLiteral("Νίκος"));
    window.Button1->click();
    // Every card on the table has painted once it has its picture's size.
    auto allPainted = [&window] {
        for (int id = 1; id <= kCardCount; ++id) {
            const TCards* card = window.Cards[id];
            if (card->isVisible() && card->width() != window.cardSize().width()) return false;
        }
        return true;
    };
    while (!allPainted())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_FirstDeal(benchmark::State& state) {
    // 0: nothing read; 1: every picture made ahead; 2: the decks read, as
    // start-up leaves them.
    const bool warm = state.range(0) != 0;
    InEmptyDirectory here;
    ScriptedPrompts prompts;
    MersenneSource random;
    SystemClock clock;
    CardLibrary warmLibrary;
    if (warm) {
        QList<int> numbers{1, 54};
        if (state.range(0) == 1)
            for (int number = 2; number <= 53; ++number)
                numbers << number;
        warmLibrary.prefetch(numbers, 1.0);
        warmLibrary.waitForBackgroundWork();
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto coldLibrary = warm ? nullptr : std::make_unique<CardLibrary>();
        CardLibrary& library = warm ? warmLibrary : *coldLibrary;
        auto window = std::make_unique<TForm1>(library, prompts, random, clock);
        showUntilPainted(*window);
        state.ResumeTiming();
        dealAndPaint(*window, prompts);
        state.PauseTiming();
        window.reset();
        coldLibrary.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstDeal)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("warm")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// render() runs after every click and tick; with nothing changed it must
// cost next to nothing.
void BM_RenderUnchanged(benchmark::State& state) {
    InEmptyDirectory here;
    ScriptedPrompts prompts;
    MersenneSource random;
    SystemClock clock;
    CardLibrary library;
    TForm1 window(library, prompts, random, clock);
    prompts.nameAnswers.push_back(QStringLiteral("Νίκος"));
    window.Button1->click();
    for (auto _ : state)
        window.render();
}
BENCHMARK(BM_RenderUnchanged)->Unit(benchmark::kMicrosecond);

// One resize of the whole window, the table and its dealt cards with it,
// to the first paint at the new size: from 808x608 to maximised at
// 1920x1080 and back. First time: the library holds the pictures of the size
// left only; cached: it has drawn the new size before.
void BM_ResizeWindow(benchmark::State& state) {
    const bool up = state.range(0) != 0;
    const bool cached = state.range(1) != 0;
    const QSize own(kStartWidth, kStartHeight), maximised(1920, 1080);
    const QSize from = up ? own : maximised, to = up ? maximised : own;
    InEmptyDirectory here;
    ScriptedPrompts prompts;
    MersenneSource random;
    SystemClock clock;
    auto paintAt = [](TForm1& window, QSize size) {
        window.resize(size);
        window.repaint();
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<CardLibrary>();
        auto window = std::make_unique<TForm1>(*library, prompts, random, clock);
        window->resize(from);
        showUntilPainted(*window);
        dealAndPaint(*window, prompts);
        if (cached) {
            paintAt(*window, to);
            paintAt(*window, from);
        }
        state.ResumeTiming();
        paintAt(*window, to);
        state.PauseTiming();
        window.reset();
        library.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResizeWindow)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->ArgNames({"up", "cached"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
