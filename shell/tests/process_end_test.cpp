// The program in a process of its own, ended from outside: killed after a
// game, signalled in the middle of one, refused a folder it cannot use.
#include "ProgramProcess.h"
#include "storage/GameHistoryCodec.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtCore5Compat/QTextCodec>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace {

// Windows-1253 holds each Greek letter in one byte, so the five letters of "Νίκος" become five
// bytes and the result can be compared with the file byte for byte.
QByteArray windows1253(const QString& text) {
    return QTextCodec::codecForName("Windows-1253")->fromUnicode(text);
}

// What the window writes after one game of "Νίκος" against the computer.
QByteArray afterOneGame(bool personWon, const char* colour) {
    // Each field is closed by a single 0xFF, a byte Windows-1253 gives to no character, so it
    // cannot be mistaken for part of a name.
    const QByteArray end("\xFF", 1);
    const QByteArray one = QByteArray("1") + end;
    const QByteArray none = QByteArray("0") + end;
    // The fields stand in the order they are compared: heading, "2", colour, then each name with
    // two counts. The rows mirror each other: a won game gives "Νίκος" 1, 0 and "Υπολογιστής" 0,
    // 1; a lost one swaps both pairs.
    return "Liorka1.2" + end + "2" + end + colour + end + windows1253(QStringLiteral("Νίκος")) +
           end + (personWon ? one + none : none + one) +
           windows1253(QStringLiteral("Υπολογιστής")) + end + (personWon ? none + one : one + none);
}

// GoogleTest builds a new fixture object for each test, so work starts empty every time and is
// removed with the object. Tests that restart the program in one folder use it; tests that loop
// over independent cases make a QTemporaryDir per case instead.
class ProcessEndTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no path is ever built on a folder
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(work.isValid()); }
    QTemporaryDir work;
};

// The kill leaves the program no chance to save on its way out, so whatever the file holds was
// written while the program was still running.
TEST_F(ProcessEndTest, KilledAfterAGameTheFileAlreadyHoldsIt) {
    struct Place {
        const char* what;
        QStringList arguments;
        QString file; // relative to the working directory
    };
    const Place places[] = {
        {"the current directory", {}, "pl.dat"},
        {"a folder made on the way", {"--data-dir", "new/deeper"}, "new/deeper/pl.dat"},
        {"the per-user folder", {"--user-data"}, "xdg/liorka/pl.dat"},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        QTemporaryDir dir;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the per-user folder into the test's own directory, so --user-data does not touch
        // the real home. It is set for all three places, so a stray write there would show up as
        // "xdg" in the listing below.
        environment.insert("XDG_DATA_HOME", dir.filePath("xdg"));
        ProgramProcess program(dir.path(), QStringList{"after-game"} + place.arguments,
                               environment);
        // Who wins is not fixed by the test. The word after the prefix decides which of the two
        // expected files is built below.
        const QString result = program.waitForLine("ended ");
        ASSERT_TRUE(result == "won" || result == "lost") << program.seen().toStdString();
        program.process().kill();
        ASSERT_TRUE(program.finish());
        // QProcess reports death by a signal as CrashExit, so this also proves the program had not
        // already ended by itself before the kill.
        EXPECT_EQ(program.process().exitStatus(), QProcess::CrashExit);
        // Compared as spaced hex, because the raw bytes are not UTF-8 and a mismatch would
        // otherwise print unreadably.
        EXPECT_EQ(contents(dir.filePath(place.file)).toHex(' '),
                  afterOneGame(result == "won", "32768").toHex(' '));
        // Nothing beside the file and the history of games: no pl.dat in
        // the current directory when it lives elsewhere, no temporary file left.
        const QString top = place.file.section('/', 0, 0);
        // The first part of the path is what must stand alone in the working directory:
        // "new/deeper/pl.dat" gives "new", while a bare "pl.dat" also has the history beside it.
        const QStringList atTop = top == "pl.dat" ? QStringList{"liorka-history.csv", "pl.dat"}
                                                  : QStringList{top};
        EXPECT_EQ(entries(dir.path()), atTop);
        EXPECT_EQ(entries(QFileInfo(dir.filePath(place.file)).path()),
                  (QStringList{"liorka-history.csv", "pl.dat"}));
    }
}

// Unlike a kill, these three signals can be caught. The test asks for an orderly end: the
// close-time save made, the unfinished game kept, and a second start that takes it up again.
TEST_F(ProcessEndTest, SignalledInTheMiddleOfAGameItClosesAsTheWindowWould) {
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        QTemporaryDir dir;
        ProgramProcess program(dir.path(), {"mid-game", "--data-dir", dir.path()});
        const QString result = program.waitForLine("playing ");
        // One game has already been finished before the one in progress. Its result is what the
        // counts in pl.dat must show; the game in progress adds nothing to them.
        ASSERT_TRUE(result == "won" || result == "lost") << program.seen().toStdString();
        program.signal(number);
        ASSERT_TRUE(program.finish());
        // A signal left at its default action would end the process as CrashExit, so a normal exit
        // with 0 means the program handled it and left by itself.
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), 0);
        // The colour chosen after the game ended reaches the file only
        // through the close-time save.
        EXPECT_EQ(contents(dir.filePath("pl.dat")).toHex(' '),
                  afterOneGame(result == "won", "197121").toHex(' '));
        // The game in progress is kept beside it, and no lock is left.
        EXPECT_EQ(entries(dir.path()),
                  (QStringList{"liorka-game.dat", "liorka-history.csv", "pl.dat"}));
        // No question was asked on the way out.
        const QString said = program.drain();
        EXPECT_FALSE(said.contains("box: Θέλετε")) << said.toStdString();
        ProgramProcess again(dir.path(), {"steps", "--data-dir", dir.path()});
        // Nothing is expected after "restored", so an empty answer is no failure here. Only a null
        // string means that the line did not come.
        EXPECT_FALSE(again.waitForLine("restored").isNull()) << again.seen().toStdString();
    }
}

// Killed at random moments of a game: every start in the same folder brings
// back the table as it was before the kill, and the game, played to its end
// at last, is counted once.
TEST_F(ProcessEndTest, KilledInTheMiddleOfAGameItGoesOnWhereItWas) {
    // The seed is fixed and the standard defines the sequence of mt19937, so every run kills after
    // the same numbers of moves and a failure can be repeated.
    std::mt19937 moments(20261216);
    // The last table line seen before a kill, carried over to the next start, which must print the
    // same one.
    QString last;
    for (int kill = 0; kill < 6; ++kill) {
        SCOPED_TRACE(kill);
        ProgramProcess program(work.path(), {"steps", "--data-dir", work.path()});
        const QString table = program.waitForLine("table ");
        ASSERT_FALSE(table.isEmpty()) << program.seen().toStdString();
        // The first start finds an empty folder, so there is nothing to restore or to compare
        // until one kill has happened.
        if (kill > 0) {
            EXPECT_TRUE(program.seen().contains("restored")) << program.seen().toStdString();
            EXPECT_EQ(table, last);
        }
        last = table;
        // From 1 to 25 moves: a remainder of 0 gives 1, a remainder of 24 gives 25. At least one
        // move is made, so every round gets past the table it started from.
        const int moves = 1 + int(moments() % 25);
        for (int i = 0; i < moves; ++i) {
            // One command, then a wait for its table line. Going in step like this means that last
            // describes the final move asked for, with no further move under way when the kill
            // comes.
            program.process().write("move\n");
            last = program.waitForLine("table ");
            ASSERT_FALSE(last.isEmpty()) << program.seen().toStdString();
            // A game that ended here would leave nothing in progress for the next start to bring
            // back, and the comparison with last would lose its meaning.
            ASSERT_FALSE(program.seen().contains("ended")) << "the game ended too soon";
        }
        program.process().kill();
        ASSERT_TRUE(program.finish());
    }
    ProgramProcess program(work.path(), {"steps", "--data-dir", work.path()});
    EXPECT_EQ(program.waitForLine("table "), last);
    program.process().write("finish\n");
    const QString ended = program.waitForLine("ended ");
    // In this mode the line carries two counts, not a word: "1 0" is matched with a win of the
    // person, "0 1" with a loss. Any higher count would mean the game was counted again after a
    // restart.
    ASSERT_TRUE(ended == "1 0" || ended == "0 1") << program.seen().toStdString();
    program.process().kill();
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(contents(work.filePath("pl.dat")).toHex(' '),
              afterOneGame(ended == "1 0", "32768").toHex(' '));
    // The saved game must be gone once the game is over, or another start would go on with a
    // finished game.
    EXPECT_EQ(entries(work.path()), (QStringList{"liorka-history.csv", "pl.dat"}));
    // The history has the game once, with the rounds of every start.
    const std::optional<GameHistory> history =
        decodeHistory(contents(work.filePath("liorka-history.csv")).toStdString());
    // Decoding may give no value. The test stops here in that case, and again below if the list is
    // not of size 1, so games[0] is not read from an empty list.
    ASSERT_TRUE(history);
    ASSERT_EQ(history->games.size(), 1u);
    EXPECT_EQ(history->games[0].playerWon, ended == "1 0");
    EXPECT_GT(history->games[0].rounds, 0);
}

// Killed while it moves as fast as it can, so that some kills land in the
// middle of a save: the next start always finds a whole game to go on with.
TEST_F(ProcessEndTest, KilledWhileSavingItNeverLeavesABrokenGame) {
    std::mt19937 moments(7);
    // The game may reach its end before a kill lands. The loop then stops, since the next start
    // would have no game to restore and the check for "restored" would fail wrongly.
    bool ended = false;
    for (int kill = 0; kill < 8 && !ended; ++kill) {
        SCOPED_TRACE(kill);
        ProgramProcess program(work.path(), {"run", "--data-dir", work.path()});
        ASSERT_FALSE(program.waitForLine("table ").isEmpty()) << program.seen().toStdString();
        if (kill > 0) {
            EXPECT_TRUE(program.seen().contains("restored")) << program.seen().toStdString();
        }
        EXPECT_FALSE(program.seen().contains("damaged"));
        // Waits 5 to 124 ms, a different time for each kill, while the program goes on moving
        // without being asked. This spreads the kills over different points of its work.
        QThread::msleep(5 + moments() % 120);
        program.process().kill();
        ASSERT_TRUE(program.finish());
        // Read only after the process is gone, so that output written just before the kill is
        // counted too.
        ended = program.drain().contains("ended ");
    }
    // If every kill came before the end, one more start must still restore the game and be able to
    // play it out.
    if (!ended) {
        ProgramProcess program(work.path(), {"steps", "--data-dir", work.path()});
        ASSERT_FALSE(program.waitForLine("restored").isNull()) << program.seen().toStdString();
        program.process().write("finish\n");
        ASSERT_FALSE(program.waitForLine("ended ").isEmpty()) << program.seen().toStdString();
    }
    const QByteArray settings = contents(work.filePath("pl.dat"));
    // The result is not taken from the output, so the file itself tells it. If it matches a won
    // game, the check below holds; otherwise it must match a lost game exactly, so any third
    // content fails.
    const bool won = settings == afterOneGame(true, "32768");
    EXPECT_EQ(settings.toHex(' '), afterOneGame(won, "32768").toHex(' '));
    EXPECT_FALSE(QFile::exists(work.filePath("liorka-game.dat")));
}

// Each case finishes a game, takes the folder away under the running program, and then ends it. A
// removed folder must come back with the file in it. A folder that cannot be made again must give
// status 1 and a message, on standard error after a signal or in a box after a close.
TEST_F(ProcessEndTest, AFolderGoneWhileRunningIsMadeAgainOrTheFailureIsToldAndItStillEnds) {
    struct Case {
        const char* what;
        bool folderBecomesAFile; // else it is removed
        bool bySignal;           // else the person closes the window
        int status;
        QString box;    // the box shown at the close, if any
        QString errors; // what standard error says, if anything
    };
    const QString failed = QStringLiteral("Error writing file 'pl.dat'.");
    // The %1 stays open in the expected error because the path depends on the temporary directory
    // of the case; it is filled in at the check.
    const Case cases[] = {
        {"removed, then SIGTERM", false, true, 0, {}, {}},
        {"removed, then closed", false, false, 0, {}, {}},
        {"a file in its place, then SIGTERM", true, true, 1, {}, "liorka: %1: " + failed + "\n"},
        {"a file in its place, then closed", true, false, 1, "box: " + failed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = dir.filePath("data");
        ProgramProcess program(dir.path(), {"commands", "--data-dir", folder});
        program.send("game");
        const QString result = program.waitForLine("ended ");
        ASSERT_TRUE(result == "won" || result == "lost") << program.seen().toStdString();
        // This also deletes the pl.dat written after the game, so the file found at the end can
        // only come from a later save that made the folder anew.
        ASSERT_TRUE(QDir(folder).removeRecursively());
        if (c.folderBecomesAFile) {
            QFile blocker(folder);
            // A regular file under the folder's name blocks making the folder for root as well,
            // which taking away permissions would not do.
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        if (c.bySignal)
            program.signal(SIGTERM);
        else
            program.send("close");
        ASSERT_TRUE(program.finish());
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), c.status);
        // The game's own boxes aside.
        const QString boxes =
            program.drain().split('\n').filter(QRegularExpression("^box: .*pl\\.dat")).join('\n');
        // With an empty c.box this demands that no box named pl.dat at all. Both sides are turned
        // into std::string so that a failure prints readable text.
        EXPECT_EQ(boxes.toStdString(), c.box.toStdString());
        const QString errors = QString::fromUtf8(program.process().readAllStandardError());
        if (c.errors.isEmpty()) {
            // Only the program's own message is looked for, since other lines on standard error
            // are no concern of this test.
            EXPECT_FALSE(errors.contains(failed)) << errors.toStdString();
        } else {
            EXPECT_TRUE(errors.contains(c.errors.arg(folder + "/pl.dat"))) << errors.toStdString();
        }
        // The folder was emptied of its counts, so a full file here shows that the program wrote
        // them from memory.
        if (!c.folderBecomesAFile) {
            EXPECT_EQ(contents(folder + "/pl.dat").toHex(' '),
                      afterOneGame(result == "won", "32768").toHex(' '));
        }
    }
}

// What the kernel says a process does with each signal (a line of
// /proc/PID/status such as "SigIgn:"), as a mask with bit n-1 for signal n.
std::uint64_t signalMask(qint64 pid, const QByteArray& field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    // Zero reads as "no signal". The caller expects masks that are not zero, so an unreadable
    // status fails its checks instead of passing them.
    if (!status.open(QIODevice::ReadOnly)) return 0;
    // The rest of the line after "SigIgn:" is a tab and a hexadecimal number. For example,
    // 0000000000000003 has bits 0 and 1 set, which are signals 1 and 2, SIGHUP and SIGINT.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().toULongLong(nullptr, 16);
    return 0;
}

TEST_F(ProcessEndTest, AHangUpOrInterruptIgnoredAtStartStaysIgnored) {
    // As `nohup liorka &` from a script starts it.
    ProgramProcess program(work.path(), {"mid-game", "--data-dir", work.path()},
                           QProcessEnvironment::systemEnvironment(), [] {
                               // An ignored signal stays ignored across exec, whereas a handler
                               // would be reset to the default, so this setting can reach the
                               // program as it would from nohup.
                               std::signal(SIGHUP, SIG_IGN);
                               std::signal(SIGINT, SIG_IGN);
                           });
    // The masks are read only after this line has come, so that the program has had its chance to
    // set up its signals.
    const QString result = program.waitForLine("playing ");
    ASSERT_TRUE(result == "won" || result == "lost") << program.seen().toStdString();
    const qint64 pid = program.process().processId();
    // Signal n is bit n-1: SIGHUP (1) gives 0x1, SIGINT (2) gives 0x2 and SIGTERM (15) gives
    // 0x4000.
    const auto bit = [](int number) { return std::uint64_t(1) << (number - 1); };
    const std::uint64_t ignored = signalMask(pid, "SigIgn");
    const std::uint64_t caught = signalMask(pid, "SigCgt");
    // The mask is cut down to the signals under test, as libraries may ignore or catch others for
    // their own use.
    EXPECT_EQ(ignored & (bit(SIGHUP) | bit(SIGINT)), bit(SIGHUP) | bit(SIGINT));
    // SIGTERM was not ignored at the start, so it alone of the three must have a handler.
    // Installing handlers without looking at the inherited setting would fail here.
    EXPECT_EQ(caught & (bit(SIGHUP) | bit(SIGINT) | bit(SIGTERM)), bit(SIGTERM));

    // The two ignored signals go first and SIGTERM last, to end the program. The exit alone could
    // not tell which signal caused it; the masks above settle that.
    program.signal(SIGHUP);
    program.signal(SIGINT);
    program.signal(SIGTERM);
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_EQ(contents(work.filePath("pl.dat")).toHex(' '),
              afterOneGame(result == "won", "197121").toHex(' '));
}

TEST_F(ProcessEndTest, UnusableFolderOrCommandLineStopsBeforeAnythingIsWritten) {
    QFile plain(work.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // Known content, so that the end of the test can show the file was neither replaced nor
    // emptied. It is closed before any program starts, which puts the bytes on disk.
    plain.write("keep");
    plain.close();
    ASSERT_TRUE(QDir(work.path()).mkdir("readonly"));
    // The owner may list and enter the folder but not create anything in it.
    QFile::setPermissions(work.filePath("readonly"),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    struct Case {
        const char* what;
        QStringList arguments;
        QString message;
    };
    const QString plainPath = work.filePath("plain");
    const Case cases[] = {
        {"a regular file",
         {"--data-dir", plainPath},
         "Ο φάκελος στατιστικών «" + plainPath +
             "» δεν μπορεί να χρησιμοποιηθεί: είναι αρχείο, όχι φάκελος."},
        {"a folder under a regular file",
         {"--data-dir", plainPath + "/sub"},
         "Ο φάκελος στατιστικών «" + plainPath + "/sub» δεν μπορεί να δημιουργηθεί."},
        // Not even root may make a folder in /proc.
        {"a folder nobody may make",
         {"--data-dir", "/proc/liorka-test"},
         "Ο φάκελος στατιστικών «/proc/liorka-test» δεν μπορεί να δημιουργηθεί."},
        {"a read-only folder",
         {"--data-dir", work.filePath("readonly")},
         "Δεν επιτρέπεται η εγγραφή στον φάκελο στατιστικών «" + work.filePath("readonly") + "»."},
        {"an unknown option", {"--data"}, "Άγνωστη επιλογή: --data. Δείτε: liorka --help"},
        {"a folder not given", {"--data-dir"}, "Λείπει ο φάκελος μετά το --data-dir."},
        {"both folders",
         {"--data-dir", "x", "--user-data"},
         "Δώστε μόνο ένα από τα --data-dir και --user-data."},
        {"a stray argument", {"pl.dat"}, "Περιττό όρισμα: pl.dat. Δείτε: liorka --help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Permissions do not hold root back; the read-only case is then
        // left to the folder in /proc.
        if (geteuid() == 0 && std::string_view(c.what) == "a read-only folder") continue;
        // An empty working directory for each case, with the per-user folder pointed into it, so
        // that anything written by a refused start shows in the listing.
        QTemporaryDir dir;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", dir.filePath("xdg"));
        ProgramProcess program(dir.path(), QStringList{"start"} + c.arguments, environment);
        ASSERT_TRUE(program.finish());
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        // Status 2 stands for a refused folder or command line, apart from the 1 given when saving
        // fails at the close.
        EXPECT_EQ(program.process().exitCode(), 2);
        // Qt may add warnings of its own about the machine.
        const QString errors = QString::fromUtf8(program.process().readAllStandardError());
        EXPECT_TRUE(errors.contains("liorka: " + c.message + "\n")) << errors.toStdString();
        // An exact match, where standard error is only searched: the box with the message must be
        // the whole output, so no game started after it.
        EXPECT_EQ(program.drain(), "box: " + c.message);
        EXPECT_TRUE(entries(dir.path()).isEmpty());
    }
    // Checked after all the cases: neither "plain/sub" nor anything else was made beside the two
    // entries set up above.
    EXPECT_EQ(entries(work.path()), (QStringList{"plain", "readonly"}));
    EXPECT_EQ(contents(plainPath), "keep");
    EXPECT_TRUE(entries(work.filePath("readonly")).isEmpty());
    QFile::setPermissions(work.filePath("readonly"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// As over ssh or in a package check: no display, no X server, no platform
// chosen, and the real program.
TEST(CommandLineAnswers, AnsweredWithoutADisplay) {
    struct Case {
        const char* option;
        int status;
        QStringList out;
        QString err;
    };
    // LIORKA_BINARY is a string literal joined to its neighbours, so the usage line must name the
    // program by the very path it is started with below.
    const Case cases[] = {
        {"--version", 0, {"liorka 1.2\n"}, {}},
        {"--help",
         0,
         {"Χρήση: " LIORKA_BINARY " [επιλογές]\nΛιόρκα: παιχνίδι τράπουλας", "\nΕπιλογές:\n",
          "  -h, --help  ", "--data-dir <φάκελος>", "Κρατά το αρχείο στατιστικών", "--user-data",
          "--version", "Δείχνει την έκδοση", "--help", "Δείχνει αυτή τη βοήθεια",
          "Κωδικοί εξόδου:\n  0  Κανονικός τερματισμός.\n  1  ", "\n  2  Η γραμμή εντολών"},
         {}},
        {"--data", 2, {}, "liorka: Άγνωστη επιλογή: --data. Δείτε: liorka --help\n"},
    };
    // A platform chosen for the test run, such as an offscreen one, would otherwise be inherited
    // and hide a need for a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        QTemporaryDir dir;
        QProcess program;
        program.setWorkingDirectory(dir.path());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(LIORKA_BINARY), {QString::fromLatin1(c.option)});
        ASSERT_TRUE(program.waitForFinished(kWaitMilliseconds));
        // A Qt GUI application that finds no display aborts, which would be a CrashExit. A normal
        // exit shows that the answer did not depend on one.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.status);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        for (const QString& part : c.out)
            EXPECT_TRUE(out.contains(part)) << out.toStdString();
        // With no parts listed the loop above checks nothing, so silence on standard output has to
        // be asked for separately.
        if (c.out.isEmpty()) {
            EXPECT_EQ(out, QString());
        }
        // Not a word of Qt's English.
        EXPECT_FALSE(out.contains("Usage") || out.contains("Options") ||
                     out.contains("<executable"))
            << out.toStdString();
        // The whole of standard error must match, so even a warning from Qt would fail the case.
        EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()), c.err);
        EXPECT_TRUE(entries(dir.path()).isEmpty());
    }
}

// A folder named in bytes that are no UTF-8, given through a shell as a
// script would: refused, not read as some other folder.
TEST(CommandLineAnswers, AFolderThatIsNoUtf8IsRefused) {
    QTemporaryDir dir;
    for (const bool display : {false, true}) {
        SCOPED_TRACE(display ? "with a display" : "without one");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Fixes the encoding for the child whatever the tester's locale is. In a Latin-1 locale
        // the byte used below would be a valid letter.
        environment.insert("LC_ALL", "C.UTF-8");
        // With a display the test driver runs, without one the real program; both must refuse the
        // folder in the same way.
        environment.insert("PROGRAM", display ? LIORKA_PLAY_DRIVER : LIORKA_BINARY);
        if (!display)
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                environment.remove(QString::fromLatin1(name));
        QProcess program;
        program.setWorkingDirectory(dir.path());
        program.setProcessEnvironment(environment);
        // The driver takes a command word before the program's own arguments; the real program
        // would see it as a stray argument.
        const QString start = display ? "start " : "";
        // printf turns the octal \377 into the byte 0xFF, which never occurs in UTF-8. The shell
        // makes it because QProcess takes its arguments as QString and could not pass such a raw
        // byte. With exec the program replaces the shell, so the exit status is its own.
        program.start("/bin/sh", {"-c", "exec \"$PROGRAM\" " + start +
                                            "--data-dir \"$(printf 'st\\377ats')\""});
        ASSERT_TRUE(program.waitForFinished(kWaitMilliseconds));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 2);
        EXPECT_TRUE(
            QString::fromUtf8(program.readAllStandardError())
                .contains("liorka: Ο φάκελος μετά το --data-dir δεν είναι γραμμένος σε UTF-8"));
        // No folder may appear under a name with the bad byte replaced or dropped.
        EXPECT_TRUE(entries(dir.path()).isEmpty());
    }
}

} // namespace
