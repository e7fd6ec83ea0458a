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
// MODE commands:  reads one command a line from standard input and answers
//                  each when it is done, so a test can interleave windows:
//                    game          plays a game to 50 to its end: "ended won|lost"
//                    player NAME   a new player, who plays a game: the same
//                    colour R G B  a new table colour: "done"
//                    back N        card back N: "done"
//                    close         closes the window as its close button would
// MODE hold-lock FILE MILLISECONDS: holds the lock a save of FILE takes, as
//                  a window saving would, for that long: "locked", then
//                  "before release: " and the file's bytes in hexadecimal,
//                  then "released".
// MODE take-lock LOCKFILE MILLISECONDS: says "ready", waits for a line on
//                  standard input, then takes the lock as a window does
//                  (waiting up to 30 s) and holds it that long, saying
//                  "overlap" if another taker held it meanwhile (each holder
//                  makes LOCKFILE.holder while it holds), then "done". With
//                  LIORKA_DRIVER_LOCK_DELAY_MS set, each step of taking the
//                  lock is held up that many milliseconds, as a slow or
//                  preempted process would be.
// MODE steps:    says "restored" when it found a kept game, "damaged" when
//                 it found one it could not read; otherwise starts a game to
//                 200. Then prints "table " and a digest of the table, and
//                 for every line "move" on standard input makes one move and
//                 prints the digest again; "finish" plays to the end.
// MODE run:       the same start, then moves every 2 ms on its own, printing
//                 the digest after each move.
// A game that ends prints "ended " and the games won by each side.
// With LIORKA_DRIVER_KILL_AT set to locked, recorded, replaced or historied, the driver
// kills itself with SIGKILL at that instant of the save that counts a game
// (see SettingsFile::EndingStep), as a kill from outside could land there.
// Every box the program shows is printed as "box: " and its text.
#include "app/Startup.h"
#include "engine/KeptGameRecord.h"
#include "storage/KeptGame.h"
#include "storage/LockFiles.h"
#include "table/Layout.h"
#include "testsupport/ScriptedPrompts.h"
#include "window/MainWindow.h"
#include "window/OpponentChoice.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <unistd.h>

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void killAtEndingStep(TForm1& w) {
    using Step = SettingsFile::EndingStep;
    const QByteArray wanted = qgetenv("LIORKA_DRIVER_KILL_AT");
    const std::pair<const char*, Step> steps[] = {
        {"locked", Step::Locked}, {"recorded", Step::Recorded}, {"replaced", Step::Replaced},
        {"historied", Step::Historied}};
    for (const auto& [name, step] : steps)
        if (wanted == name)
            w.settings().onEndingStep = [step](Step reached) {
                if (reached == step) std::raise(SIGKILL);
            };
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

// Plays the game begun to its end; wonBefore: the person's games until then.
QString finish(TForm1& w, int wonBefore) {
    if (!playToTheEnd(w)) return QStringLiteral("no winner");
    return w.table().PlayerGames > wonBefore ? QStringLiteral("ended won")
                                             : QStringLiteral("ended lost");
}

void obey(TForm1& w, ScriptedPrompts& prompts, const QString& line) {
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    const QString command = words.value(0);
    if (command == QLatin1String("game")) {
        const int won = w.table().PlayerGames;
        w.Button1Click();
        say(finish(w, won));
    } else if (command == QLatin1String("player") && words.size() == 2) {
        prompts.nameAnswers = {words[1]};
        w.npekClick(); // starts the new player's game
        say(finish(w, 0));
    } else if (command == QLatin1String("colour") && words.size() == 4) {
        const QColor chosen(words[1].toInt(), words[2].toInt(), words[3].toInt());
        w.chooseColor = [chosen](const QColor&) { return chosen; };
        w.colormClick();
        say(QStringLiteral("done"));
    } else if (command == QLatin1String("back") && words.size() == 2) {
        w.table().BackStyle = words[1].toInt();
        ApplyBackStyle(w.table());
        w.render();
        say(QStringLiteral("done"));
    } else if (command == QLatin1String("close")) {
        w.close();
    } else {
        say("unknown command: " + line);
    }
}

// Commands arrive whole, one a line; each runs on the event loop, as a
// click would.
void readCommands(TForm1& w, ScriptedPrompts& prompts) {
    w.limitClick(50);
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &w);
    auto* pending = new QByteArray;
    QObject::connect(notifier, &QObject::destroyed, [pending] { delete pending; });
    QObject::connect(notifier, &QSocketNotifier::activated, &w, [&w, &prompts, notifier, pending] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            notifier->setEnabled(false);
            return;
        }
        pending->append(buffer, got);
        qsizetype end;
        while ((end = pending->indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending->left(end)).trimmed();
            pending->remove(0, end + 1);
            QTimer::singleShot(0, &w, [&w, &prompts, line] { obey(w, prompts, line); });
        }
    });
}

int holdLock(const QString& file, int milliseconds) {
    KernelLock lock(file + QStringLiteral(".lock"));
    if (!lock.take(std::chrono::seconds(30))) return 1;
    say(QStringLiteral("locked"));
    QThread::msleep(static_cast<unsigned long>(milliseconds));
    // What the file holds while the lock is still held: no save got past it.
    QFile held(file);
    say("before release: " +
        QString::fromLatin1(held.open(QIODevice::ReadOnly) ? held.readAll().toHex() : "(none)"));
    lock.release();
    say(QStringLiteral("released"));
    return 0;
}

int takeLockInTurn(const QString& lockFile, int milliseconds) {
    KernelLock lock(lockFile);
    const int delay = qEnvironmentVariableIntValue("LIORKA_DRIVER_LOCK_DELAY_MS");
    if (delay > 0) lock.onStep = [delay](KernelLock::Step) { QThread::msleep(unsigned(delay)); };
    say(QStringLiteral("ready"));
    char go[16];
    if (::read(STDIN_FILENO, go, sizeof go) <= 0) return 1;
    if (!lock.take(std::chrono::seconds(30))) {
        say(QStringLiteral("not taken"));
        return 1;
    }
    // Made only if no other holder's is there: two at once would show.
    const QByteArray marker = QFile::encodeName(lockFile + QStringLiteral(".holder"));
    const int fd = ::open(marker.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) say(QStringLiteral("overlap"));
    QThread::msleep(static_cast<unsigned long>(milliseconds));
    if (fd >= 0) {
        ::close(fd);
        ::unlink(marker.constData());
    }
    lock.release();
    say(QStringLiteral("done"));
    return 0;
}

// The game as it would be kept, the message line aside, as a checksum. The
// record ends with its own checksum of all before it, and a checksum taken
// over that as well comes out the same for every table: only what precedes
// it is summed.
QString digest(TForm1& w) {
    Table t = w.table();
    t.ui.Label2.clear();
    std::vector<std::uint8_t> bytes;
    writeKeptGame(t, t.random->position(), w.opponent->strong(), w.opponent->computerClues(),
                  w.opponent->personClues(), bytes);
    constexpr std::size_t ownChecksum = 4;
    return QString::number(crc32(std::span(bytes).first(bytes.size() - ownChecksum)), 16);
}

void move(TForm1& w) {
    if (w.table().PlayersTurn)
        personMoves(w);
    else
        w.Timer1Timer();
    say("table " + digest(w));
    if (!w.table().GameActive)
        say(QStringLiteral("ended %1 %2").arg(w.table().PlayerGames).arg(w.table().ComputerGames));
}

// Restored, or a new game; the window's own timer is left out so that only
// the test's steps move the table.
void startOrGoOn(TForm1& w) {
    w.Timer1->setInterval(24 * 3600 * 1000);
    const QString said = w.Label2->text();
    if (said.startsWith(QString::fromUtf8(kGameGoesOn))) {
        say(QStringLiteral("restored"));
    } else {
        if (said == QString::fromUtf8(kKeptGameDamaged)) say(QStringLiteral("damaged"));
        w.limitClick(200);
        w.Button1Click();
    }
    say("table " + digest(w));
}

void takeSteps(TForm1& w) {
    startOrGoOn(w);
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &w);
    QObject::connect(input, &QSocketNotifier::activated, &w, [&w, input] {
        char line[64] = {};
        const ssize_t got = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (got <= 0) {
            input->setEnabled(false);
            return;
        }
        for (const QByteArray& word : QByteArray(line, got).split('\n')) {
            if (word == "move" && w.table().GameActive) move(w);
            if (word == "finish")
                while (w.table().GameActive)
                    move(w);
        }
    });
}

void run(TForm1& w) {
    startOrGoOn(w);
    auto* steps = new QTimer(&w);
    steps->setInterval(2);
    QObject::connect(steps, &QTimer::timeout, &w, [&w, steps] {
        if (w.table().GameActive)
            move(w);
        else
            steps->stop();
    });
    steps->start();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("liorka"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr,
                     "usage: %s start|after-game|mid-game|commands|steps|run [arguments]\n"
                     "       %s hold-lock FILE MILLISECONDS\n"
                     "       %s take-lock LOCKFILE MILLISECONDS\n",
                     argv[0], argv[0], argv[0]);
        return 64;
    }
    const QString mode = arguments.takeAt(1);
    if (mode == QLatin1String("hold-lock") && arguments.size() == 3)
        return holdLock(arguments[1], arguments[2].toInt());
    if (mode == QLatin1String("take-lock") && arguments.size() == 3)
        return takeLockInTurn(arguments[1], arguments[2].toInt());

    ScriptedPrompts prompts;
    prompts.onShow = [](const ScriptedPrompts::Shown& box) { say("box: " + box.text); };
    prompts.nameAnswers.push_back(QStringLiteral("Νίκος"));
    for (int i = 0; i < 1000; ++i)
        prompts.suitAnswers.push_back(TCardSuit(i % 4));

    return startProgram(app, prompts, arguments, [&mode, &prompts](TForm1& w) {
        killAtEndingStep(w);
        say(QStringLiteral("window"));
        if (mode == QLatin1String("start")) return;
        if (mode == QLatin1String("steps") || mode == QLatin1String("run")) {
            QTimer::singleShot(0, &w, [&mode, &w] {
                if (mode == QLatin1String("steps"))
                    takeSteps(w);
                else
                    run(w);
            });
            return;
        }
        if (mode == QLatin1String("commands")) {
            readCommands(w, prompts);
            return;
        }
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
