// Frames of cards travelling on the main window: a lay (the card to the
// pile, the row closing up) and a deal, at 808x608 and at a size given on
// the command line. For each: the time between successive paints of the
// window while cards move (median and worst), the time one paint takes,
// and the process's CPU time per movement; and the CPU the window takes
// open and idle, with no game, which should be none.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb
//       build/release/bench/motion_bench [--size 1920x1080] [--repeat 10] [--shots DIR]
// --shots saves the screen in the middle of the first lay and deal of each size.
#include "FrameTiming.h"
#include "PaintWatch.h"
#include "cardctl/CardMotion.h"
#include "cardctl/TCards.h"
#include "table/Random.h"
#include "testsupport/ScriptedPrompts.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Times every paint of one window: when it began, and how long it took.
class FrameClock : public QApplication {
public:
    using QApplication::QApplication;
    QWidget* watched = nullptr;
    bool recording = false;
    std::vector<double> starts, costs;
    QElapsedTimer clock;

    bool notify(QObject* receiver, QEvent* event) override {
        if (!recording || receiver != watched || event->type() != QEvent::UpdateRequest)
            return QApplication::notify(receiver, event);
        const double start = clock.nsecsElapsed() / 1e6;
        const bool done = QApplication::notify(receiver, event);
        starts.push_back(start);
        costs.push_back(clock.nsecsElapsed() / 1e6 - start);
        return done;
    }
};

struct Figures {
    std::vector<double> intervals, costs;
    std::vector<double> act; // CPU of the move itself: the rules, the render, the start
    std::vector<double> cpu; // CPU from then until every card is still
    int frames = 0;
};

void print(const char* what, QSize size, const Figures& f) {
    std::printf("%-11s %4dx%-4d  frames %4d  interval median %6.2f ms worst %6.2f ms  "
                "paint median %6.2f ms worst %6.2f ms\n"
                "      CPU of the move (rules, render) median %6.2f ms worst %6.2f ms; "
                "CPU while the cards travel median %6.2f ms worst %6.2f ms\n",
                what, size.width(), size.height(), f.frames, median(f.intervals),
                worst(f.intervals), median(f.costs), worst(f.costs), median(f.act), worst(f.act),
                median(f.cpu), worst(f.cpu));
}

class Bench {
public:
    Bench(FrameClock& app, QSize size) : app_(app), size_(size) {
        window_.motion().setEnabled(true);
        window_.resize(size);
        showUntilPainted(window_);
        // Every picture ready, so that what is measured is the movement and
        // not the first drawing of a face from its vectors.
        QList<int> numbers;
        for (int number = 1; number <= 65; ++number)
            numbers << number;
        library_.prefetch(numbers, window_.devicePixelRatioF(), window_.Cards[1]->cardSize());
        library_.waitForBackgroundWork();
        app_.watched = &window_;
        app_.clock.start();
        wait(300);
    }

    void idle(int seconds) {
        wait(500);
        const double before = cpuMs();
        wait(seconds * 1000);
        std::printf("%-11s %4dx%-4d  CPU %.2f ms over %d s with the window open and no game\n",
                    "idle", size_.width(), size_.height(), cpuMs() - before, seconds);
    }

    // Runs one movement started by act, until every card is still and the
    // last paint is done.
    void measure(Figures& figures, const std::function<void()>& act, const QString& shot = {}) {
        settle();
        if (!shot.isEmpty() && !shotsDir_.isEmpty()) {
            // Once the first card of a lay, or half the deal, has come half way.
            auto halfways = std::make_shared<int>(shot.startsWith(QLatin1String("deal")) ? 7 : 1);
            QObject::connect(&window_.motion(), &CardMotion::halfway, &window_,
                             [this, halfways, shot](QWidget*) {
                                 if (--*halfways != 0) return;
                                 window_.screen()->grabWindow(0).save(shotsDir_ + QLatin1Char('/') +
                                                                      shot);
                             });
        }
        app_.starts.clear();
        app_.costs.clear();
        app_.recording = true;
        const double before = cpuMs();
        act();
        figures.act.push_back(cpuMs() - before);
        // The event loop as a person's program runs it, asleep between frames.
        if (window_.motion().anyMoving()) {
            QEventLoop loop;
            QObject::connect(&window_.motion(), &CardMotion::allArrived, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QCoreApplication::processEvents();
        figures.cpu.push_back(cpuMs() - before - figures.act.back());
        app_.recording = false;
        figures.frames += int(app_.starts.size());
        for (std::size_t i = 1; i < app_.starts.size(); ++i)
            figures.intervals.push_back(app_.starts[i] - app_.starts[i - 1]);
        figures.costs.insert(figures.costs.end(), app_.costs.begin(), app_.costs.end());
    }

    void deal(Figures& figures) {
        Table& t = window_.table();
        if (t.GameActive) {
            prompts_.yesNoAnswers.push_back(true);
            window_.Button1->click(); // ends the game in progress
        }
        prompts_.nameAnswers.push_back(QStringLiteral("Νίκος"));
        measure(
            figures, [this] { window_.Button1->click(); }, takeShot(QStringLiteral("deal")));
    }

    void lay(Figures& figures) {
        Table& t = window_.table();
        if (!t.GameActive) {
            prompts_.nameAnswers.push_back(QStringLiteral("Νίκος"));
            window_.Button1->click();
        }
        for (int i = 0; i < 20 && !t.PlayersTurn; ++i)
            window_.Timer1Timer();
        window_.Timer1->stop();
        if (!t.PlayersTurn || t.PlayerCount < 2) {
            prompts_.yesNoAnswers.push_back(true);
            window_.Button1->click();
            return lay(figures);
        }
        // The oldest card of the row, made to fit the pile without an
        // Ace's question, a chain or a second turn.
        t.SevenCount = 0;
        t.SevenDraw = 0;
        const int id = t.PlayerHand[1];
        const CardSlot& top = t.Cards[t.TopCard];
        t.Cards[id].Suit = top.Suit;
        t.Cards[id].Value = top.Value == 4 ? 5 : 4;
        window_.render();
        const int pile = t.TopCard;
        measure(
            figures, [this, id] { window_.FormClick(id); }, takeShot(QStringLiteral("lay")));
        if (t.TopCard == pile) std::printf("a lay was refused: %s\n", t.ui.Label2.c_str());
        window_.Timer1->stop();
    }

    QString shotsDir_;
    void setMotion(bool on) { window_.motion().setEnabled(on); }

private:
    // The first movement of each kind is shot, if shots are wanted.
    QString takeShot(const QString& kind) {
        if (!shot_.contains(kind)) return {};
        shot_.removeAll(kind);
        return QStringLiteral("%1-%2x%3.png").arg(kind).arg(size_.width()).arg(size_.height());
    }
    QStringList shot_{QStringLiteral("lay"), QStringLiteral("deal")};

    void settle() {
        window_.motion().finishAll();
        wait(100);
    }

    FrameClock& app_;
    QSize size_;
    ScriptedPrompts prompts_;
    CardLibrary library_;
    MersenneSource random_;
    SystemClock clock_;
    TForm1 window_{library_, prompts_, random_, clock_};
};

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    QDir::setCurrent(home.path()); // no pl.dat of the machine
    FrameClock app(argc, argv);
    const QStringList args = app.arguments();
    const std::vector<QSize> sizes = sizesAsked(args, QSize(kStartWidth, kStartHeight));
    const QString shots = optionValue(args, QStringLiteral("--shots"));
    const QString repeatAsked = optionValue(args, QStringLiteral("--repeat"));
    const int repeat = repeatAsked.isEmpty() ? 10 : std::max(1, repeatAsked.toInt());
    std::printf("platform %s, %d movements of each\n", qPrintable(app.platformName()), repeat);
    for (const QSize size : sizes) {
        Bench bench(app, size);
        bench.shotsDir_ = shots;
        bench.idle(3);
        // The same moves without movements, for what the rest of a move costs.
        for (const bool moving : {true, false}) {
            bench.setMotion(moving);
            Figures lays, deals;
            for (int i = 0; i < repeat; ++i)
                bench.lay(lays);
            for (int i = 0; i < repeat; ++i)
                bench.deal(deals);
            print(moving ? "lay" : "lay, still", size, lays);
            print(moving ? "deal" : "deal, still", size, deals);
        }
    }
    return 0;
}
