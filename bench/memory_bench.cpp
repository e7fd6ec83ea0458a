// What the card pictures cost the process's memory: the main window resized
// 200 times through many sizes and back to its start size, a game dealt;
// and the background renders of twelve backs asked at 60 growing sizes
// under a cache limit of one byte. Memory is the resident set of the
// process (VmRSS), in MB, read before and after.
// Run offscreen (the default without a display): pictures are then plain
// memory of the process, as they are under X on most drivers.
#include "PaintWatch.h"
#include "cardctl/CardMotion.h"
#include "cardctl/TCards.h"
#include "table/Random.h"
#include "testsupport/ScriptedPrompts.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

namespace {

// What the program holds of the heap, whatever the allocator keeps back.
double heapInUseMB() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

// Lets the event loop run for a while: the pictures of sizes left go a
// moment after the last card left them.
void settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A line of /proc/self/status in MB: VmRSS (all the process has in
// memory), RssAnon (its own), RssFile (pages of files mapped: libraries and
// fonts, shared with other processes and read once).
double statusMB(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// What the process holds at one instant.
struct Memory {
    double resident = statusMB("VmRSS");
    double own = statusMB("RssAnon");
    double files = statusMB("RssFile");
    double heap = heapInUseMB();
};

void report(benchmark::State& state, const Memory& before, const Memory& after) {
    state.counters["rss_before_MB"] = before.resident;
    state.counters["rss_after_MB"] = after.resident;
    state.counters["rss_grown_MB"] = after.resident - before.resident;
    state.counters["anon_grown_MB"] = after.own - before.own;
    state.counters["file_grown_MB"] = after.files - before.files;
    state.counters["heap_grown_MB"] = after.heap - before.heap;
}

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

// Every shown card has painted at the window's card size.
void paintAll(TForm1& window) {
    window.repaint();
    QCoreApplication::processEvents();
}

void BM_ResizesComeBack(benchmark::State& state) {
    InEmptyDirectory here;
    ScriptedPrompts prompts;
    MersenneSource random;
    SystemClock clock;
    CardLibrary library;
    TForm1 window(library, prompts, random, clock);
    window.resize(kStartWidth, kStartHeight);
    showUntilPainted(window);
    prompts.nameAnswers.push_back(QStringLiteral("Νίκος"));
    window.Button1->click();
    window.motion().finishAll();
    paintAll(window);
    settle(3000);
    const Memory before;
    Memory after;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            // From the smallest table to more than twice its start size.
            const int width = kStartWidth * 3 / 4 + (i * 37) % (kStartWidth * 3 / 2);
            window.resize(width, width * kStartHeight / kStartWidth);
            paintAll(window);
        }
        window.resize(kStartWidth, kStartHeight);
        paintAll(window);
        library.waitForBackgroundWork();
        settle(3000);
        after = Memory();
    }
    report(state, before, after);
    state.counters["cache_MB"] = double(library.cachedBytes()) / (1024 * 1024);
}
BENCHMARK(BM_ResizesComeBack)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BackgroundRendersAtGrowingSizes(benchmark::State& state) {
    CardLibrary library;
    library.setCacheLimit(1);
    QObject receiver;
    // Every deck parsed first: that is paid once, whatever the sizes.
    for (int back = 53; back <= 64; ++back)
        library.picture(back, 1.0);
    const Memory before;
    Memory after;
    for (auto _ : state) {
        for (int step = 0; step < 60; ++step) {
            const QSize size(kCardWidth + step * 4,
                             kCardHeight + step * 4 * kCardHeight / kCardWidth);
            for (int back = 53; back <= 64; ++back)
                library.pictureIfReady(
                    back, 1.0, &receiver, [] {}, size);
            library.waitForBackgroundWork();
            QCoreApplication::processEvents();
        }
        after = Memory();
    }
    report(state, before, after);
    state.counters["cache_MB"] = double(library.cachedBytes()) / (1024 * 1024);
}
BENCHMARK(BM_BackgroundRendersAtGrowingSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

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
