// Quit signals reach the event loop, and a close from outside waits for the
// dialogs open at that moment.
#include "app/ExternalClose.h"
#include "window/MainWindow.h"
#include "app/QuitSignals.h"
#include "app/Startup.h"
#include "testsupport/ScriptedPrompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Returns the handler now set for the signal. With a null new action, sigaction only reads, so
// asking changes nothing.
void (*installedHandler(int number))(int) {
    // The word struct is needed because sigaction is also the name of the function.
    struct sigaction now {};
    ::sigaction(number, nullptr, &now);
    return now.sa_handler;
}

TEST(QuitSignals, EachArrivesOnTheEventLoopAndTheOldHandlerComesBack) {
    for (int number : QuitSignals::kSignals) {
        SCOPED_TRACE(number);
        const auto before = installedHandler(number);
        std::vector<int> received;
        {
            // The inner scope destroys the object before the handler is compared with the earlier
            // one. The list of received numbers lies outside it, so it can still be read
            // afterwards.
            QuitSignals quitSignals;
            QObject::connect(&quitSignals, &QuitSignals::received,
                             [&received](int n) { received.push_back(n); });
            // Both signals are raised before any event is processed. They must arrive as two
            // separate notices, not merged into one.
            std::raise(number);
            std::raise(number);
            // Nothing happens inside the handler itself.
            EXPECT_TRUE(received.empty());
            EXPECT_TRUE(QTest::qWaitFor([&received] { return received.size() == 2; }, 5000));
        }
        EXPECT_EQ(received, (std::vector<int>{number, number}));
        EXPECT_EQ(installedHandler(number), before);
    }
}

// A process may be started with a signal already ignored, as nohup does with SIGHUP. That choice
// must hold while the object lives and after it is gone.
TEST(QuitSignals, ASignalIgnoredAtStartStaysIgnored) {
    for (int number : QuitSignals::kSignals) {
        SCOPED_TRACE(number);
        struct sigaction ignore {
        }, before{};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(number, &ignore, &before);
        std::vector<int> received;
        {
            QuitSignals quitSignals;
            QObject::connect(&quitSignals, &QuitSignals::received,
                             [&received](int n) { received.push_back(n); });
            EXPECT_EQ(installedHandler(number), SIG_IGN);
            std::raise(number);
            // Gives a wrongly caught signal the chance to be delivered; without this the empty
            // list would prove nothing.
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(received.empty());
        EXPECT_EQ(installedHandler(number), SIG_IGN);
        ::sigaction(number, &before, nullptr);
    }
}

// A window that notes when it is closed, next to what its handler did.
class NotingWindow : public QWidget {
public:
    // Only a reference is kept, so the list must be declared before the window and outlive it.
    explicit NotingWindow(QStringList& notes) : notes_(notes) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        notes_ << "window closed";
        event->accept();
    }

private:
    QStringList& notes_;
};

TEST(ExternalClose, ASignalDuringADialogClosesTheWindowAfterTheHandlerEnds) {
    QStringList notes;
    NotingWindow window(notes);
    window.show();
    QuitSignals quitSignals;
    closeWhenAskedToEnd(*qApp, quitSignals, window);
    QDialog dialog(&window);

    // As in the program: the main loop, a handler in it, a dialog in that.
    QEventLoop mainLoop;
    QTimer::singleShot(0, &window, [&] {
        // After 50 ms the dialog's own loop is running inside this handler, so the signal arrives
        // two loops deep.
        QTimer::singleShot(50, [] { std::raise(SIGTERM); });
        notes << "dialog answered " + QString::number(dialog.exec());
        notes << "handler done";
    });
    // A guard of 20 seconds: if the window never closes, the loop still ends and the comparison of
    // notes fails.
    QTimer::singleShot(20000, &mainLoop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &mainLoop, [&] {
        if (!window.isVisible()) mainLoop.quit();
    });
    poll.start(10);
    mainLoop.exec();

    // 0 is QDialog::Rejected: the dialog was dismissed, not accepted. The window's note must come
    // last, after the handler has finished.
    EXPECT_EQ(notes, (QStringList{"dialog answered 0", "handler done", "window closed"}));
}

TEST(ExternalClose, AQuitThatSkipsTheWindowStillSavesAsTheCloseWould) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScriptedPrompts prompts;
    const int code =
        startProgram(*qApp, prompts, {"liorka", "--data-dir", dir.path()}, [](TForm1& w) {
            // Runs once the program's loop has started, then quits the application without closing
            // the window first.
            QTimer::singleShot(0, &w, [&w] {
                Table& t = w.table();
                // The roster is filled from index 1, with the computer as entry 2, and RosterCount
                // has to agree with the entries set.
                t.Roster[1] = rpl{"Ann", 1, 0};
                t.Roster[2] = rpl{kComputerName, 0, 1};
                t.RosterCount = 2;
                t.PlayerGames = 1;
                QCoreApplication::quit();
            });
        });
    EXPECT_EQ(code, 0);
    QFile file(dir.filePath("pl.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The literal is split after each \xFF because a hex escape takes in every hex digit that
    // follows, such as the 2 or the A of Ann.
    EXPECT_TRUE(file.readAll().startsWith("Liorka1.2\xFF"
                                          "2\xFF"
                                          "32768\xFF"
                                          "Ann\xFF"
                                          "1\xFF"
                                          "0\xFF"));
    EXPECT_TRUE(prompts.shown.empty());
}

} // namespace
