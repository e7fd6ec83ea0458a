// The real program (startProgram, the main window, the settings file, the
// signal handling) in a process of its own, with scripted answers instead of
// a person, so that a test can end it from outside as the system would.
//
//   liorka_play_driver MODE [program arguments...]
//
// MODE start:     only starts; prints "window" when the main window exists.
// MODE after-game: plays one game to 50 to its end, prints "ended won" or
//                  "ended lost", and waits.
// MODE mid-game:  the same game, then a new table colour (stored 197121,
//                  i.e. red 1, green 2, blue 3) and a second game with a few
//                  moves made; prints "playing won" or "playing lost" for the
//                  first game, and waits.
// Every box the program shows is printed as "box: " and its text.
#include "MainWindow.h"
#include "Startup.h"
#include "testsupport/ScriptedPrompts.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The person lays the newest card that goes, else draws, else passes.
void personMoves(TForm1& w) {
    Table& t = w.table();
    for (int i = t.PlayerCount; i >= 1; --i) {
        const int count = t.PlayerCount;
        w.FormClick(t.PlayerHand[i]);
        if (t.PlayerCount != count || !t.GameActive) return;
    }
    if (!t.HasDrawn && t.NextDraw != 0)
        w.FormClick(t.NextDraw);
    else
        w.passbClick();
}

// The computer's ticks are called at once rather than waited for.
bool playToTheEnd(TForm1& w) {
    for (int moves = 0; w.table().GameActive && moves < 20000; ++moves) {
        if (w.table().PlayersTurn)
            personMoves(w);
        else
            w.Timer1Timer();
    }
    return !w.table().GameActive;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("liorka"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: %s start|after-game|mid-game [arguments]\n", argv[0]);
        return 64;
    }
    const QString mode = arguments.takeAt(1);

    ScriptedPrompts prompts;
    prompts.onShow = [](const ScriptedPrompts::Shown& box) { say("box: " + box.text); };
    prompts.nameAnswers.push_back(QStringLiteral("Νίκος"));
    for (int i = 0; i < 1000; ++i)
        prompts.suitAnswers.push_back(TCardSuit(i % 4));

    return startProgram(app, prompts, arguments, [&mode](TForm1& w) {
        say(QStringLiteral("window"));
        if (mode == QLatin1String("start")) return;
        QTimer::singleShot(0, &w, [&mode, &w] {
            w.limitClick(50);
            w.Button1Click();
            if (!playToTheEnd(w)) {
                say(QStringLiteral("no winner"));
                return;
            }
            const QString result =
                w.table().PlayerGames == 1 ? QStringLiteral("won") : QStringLiteral("lost");
            if (mode == QLatin1String("after-game")) {
                say("ended " + result);
                return;
            }
            w.chooseColor = [](const QColor&) { return QColor(1, 2, 3); };
            w.colormClick();
            w.Button1Click();
            for (int i = 0; i < 3 && w.table().GameActive; ++i) {
                if (w.table().PlayersTurn)
                    personMoves(w);
                else
                    w.Timer1Timer();
            }
            say("playing " + result);
        });
    });
}
