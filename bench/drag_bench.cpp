// Frames of a card dragged with the mouse on the main window: the pointer
// moves at the display's rate (a move every 16.7 ms, as a mouse reports to a
// 60 Hz desktop) from the card across the table to the pile and back, and
// for each frame the window paints: the time since the frame before, the
// time the paint takes, whether the card stood under the pointer as it was
// then, and the process's CPU per pointer move. At 808x608 and at a size
// given on the command line.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb
//       build/release/bench/drag_bench [--size 1920x1080] [--moves 300] [--shots DIR]
// --shots saves the screen with a card mid-drag over the pile, a refused
// drop gliding back, and a lay in flight over the pile's top card.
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
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kDisplayFrameMs = 1000.0 / 60;

// Times every paint of the window, and where the dragged card stood then.
class FrameClock : public QApplication {
public:
    using QApplication::QApplication;
    QWidget* watched = nullptr;
    QWidget* card = nullptr;
    QPoint pointer; // where the card's corner belongs under the pointer now
    bool recording = false;
    std::vector<double> starts, costs;
    int behind = 0; // frames in which the card was not where the pointer put it
    QElapsedTimer clock;

    bool notify(QObject* receiver, QEvent* event) override {
        if (!recording || receiver != watched || event->type() != QEvent::UpdateRequest)
            return QApplication::notify(receiver, event);
        const double start = clock.nsecsElapsed() / 1e6;
        if (card && card->pos() != pointer) ++behind;
        const bool done = QApplication::notify(receiver, event);
        starts.push_back(start);
        costs.push_back(clock.nsecsElapsed() / 1e6 - start);
        return done;
    }
};

void send(QWidget* card, QEvent::Type type, QPoint inWindow, Qt::MouseButtons held) {
    QWidget* window = card->window();
    const QPoint global = window->mapToGlobal(inWindow);
    QMouseEvent event(type, QPointF(card->mapFromGlobal(global)), QPointF(global),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(card, &event);
}

class Bench {
public:
    Bench(FrameClock& app, QSize size, QString shots)
        : app_(app), size_(size), shots_(std::move(shots)) {
        window_.motion().setEnabled(true);
        window_.resize(size);
        showUntilPainted(window_);
        prompts_.nameAnswers.push_back(QStringLiteral("Νίκος"));
        window_.Button1->click();
        Table& t = window_.table();
        for (int i = 0; i < 20 && !t.PlayersTurn; ++i)
            window_.Timer1Timer();
        window_.Timer1->stop();
        window_.motion().finishAll();
        app_.watched = &window_;
        app_.clock.start();
        wait(300);
    }

    // A card taken at its middle and carried to the pile and back, moves
    // pointer moves each way, then let go where it was taken.
    void drag(int moves) {
        const Table& t = window_.table();
        TCards* card = window_.Cards[t.PlayerHand[1]];
        TCards* pile = window_.PileCards[t.PileShown];
        const QPoint grab = card->geometry().center();
        // A little off the pile's middle, as a hand lets go, so that the pile
        // under the card shows it is the target.
        const QPoint over =
            pile->geometry().center() + QPoint(card->width() / 3, card->height() / 4);
        const QPoint corner = card->pos();
        app_.card = card;
        app_.pointer = corner;
        app_.starts.clear();
        app_.costs.clear();
        app_.behind = 0;
        send(card, QEvent::MouseButtonPress, grab, Qt::LeftButton);
        const double before = cpuMs();
        app_.recording = true;
        QElapsedTimer pace;
        pace.start();
        bool shot = false;
        for (int i = 1; i <= 2 * moves; ++i) {
            const double along = i <= moves ? double(i) / moves : double(2 * moves - i) / moves;
            const QPoint at = grab + (over - grab) * along;
            // The drag begins past the drag distance; from then on the card's
            // corner keeps its distance from the pointer.
            send(card, QEvent::MouseMove, at, Qt::LeftButton);
            if (window_.motion().isHeld(card)) app_.pointer = corner + (at - grab);
            if (!shot && i == moves) {
                shot = true;
                QCoreApplication::processEvents();
                save(QStringLiteral("drag-over-pile"));
            }
            // The next report of the mouse comes a display frame later.
            // The event loop asleep meanwhile, as a person's program runs it.
            const int left = int(i * kDisplayFrameMs - pace.nsecsElapsed() / 1e6);
            if (left > 0) {
                QEventLoop loop;
                QTimer::singleShot(left, Qt::PreciseTimer, &loop, &QEventLoop::quit);
                loop.exec();
            }
        }
        app_.recording = false;
        const double cpu = cpuMs() - before;
        send(card, QEvent::MouseButtonRelease, grab, Qt::NoButton);
        window_.motion().finishAll();
        app_.card = nullptr;
        std::vector<double> intervals;
        for (std::size_t i = 1; i < app_.starts.size(); ++i)
            intervals.push_back(app_.starts[i] - app_.starts[i - 1]);
        std::printf("drag %4dx%-4d  %d pointer moves, %zu frames  interval median %6.2f ms worst "
                    "%6.2f ms  paint median %5.2f ms worst %5.2f ms  card behind the pointer in "
                    "%d frames  CPU %.3f ms a move\n",
                    size_.width(), size_.height(), 2 * moves, app_.starts.size(), median(intervals),
                    worst(intervals), median(app_.costs), worst(app_.costs), app_.behind,
                    cpu / (2 * moves));
    }

    // A card that does not fit let go over the pile glides back; one that
    // fits flies on from there over the pile's top card. Shot mid-way.
    void shots() {
        if (shots_.isEmpty()) return;
        Table& t = window_.table();
        // A move first: faces changed on a table fresh from the deal would
        // be dealt again.
        window_.FormClick(t.NextDraw);
        window_.motion().finishAll();
        const int id = t.PlayerHand[1];
        const CardSlot& top = t.Cards[t.TopCard];
        t.Cards[id].Suit = TCardSuit((int(top.Suit) + 1) % 4);
        t.Cards[id].Value = top.Value == 4 ? 5 : 4;
        window_.render();
        dropOnPile(id, QStringLiteral("refused-glide"));
        t.Cards[id].Suit = top.Suit;
        window_.render();
        dropOnPile(id, QStringLiteral("lay-over-pile"));
    }

private:
    void dropOnPile(int id, const QString& name) {
        const Table& t = window_.table();
        TCards* card = window_.Cards[id];
        const QPoint grab = card->geometry().center();
        const QPoint over = window_.PileCards[t.PileShown]->geometry().center() + QPoint(40, 0);
        send(card, QEvent::MouseButtonPress, grab, Qt::LeftButton);
        for (int i = 1; i <= 10; ++i)
            send(card, QEvent::MouseMove, grab + (over - grab) * (i / 10.0), Qt::LeftButton);
        send(card, QEvent::MouseButtonRelease, over, Qt::NoButton);
        wait(CardMotion::kDurationMs / 2);
        save(name);
        window_.motion().finishAll();
        window_.Timer1->stop();
        wait(100);
    }

    void save(const QString& name) {
        if (shots_.isEmpty()) return;
        window_.screen()->grabWindow(0).save(QStringLiteral("%1/%2-%3x%4.png")
                                                 .arg(shots_, name)
                                                 .arg(size_.width())
                                                 .arg(size_.height()));
    }

    FrameClock& app_;
    QSize size_;
    QString shots_;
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
    const QString movesAsked = optionValue(args, QStringLiteral("--moves"));
    const int moves = movesAsked.isEmpty() ? 300 : std::max(10, movesAsked.toInt());
    std::printf("platform %s, the pointer moved every %.1f ms\n", qPrintable(app.platformName()),
                kDisplayFrameMs);
    for (const QSize size : sizes) {
        QTemporaryDir own; // a game of its own, not the kept game of the size before
        QDir::setCurrent(own.path());
        Bench bench(app, size, shots);
        bench.drag(moves / 2);
        bench.shots();
    }
    return 0;
}
