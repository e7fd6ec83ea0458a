// What the statistics dialog makes of the history of games: the chosen
// player's figures, the charts and their words, the export, and a history
// that could not be read.
#include "ProgramProcess.h"
#include "dialogs/HistoryCharts.h"
#include "dialogs/HistoryPanel.h"
#include "dialogs/HistoryTexts.h"
#include "dialogs/StatisticsDialog.h"
#include "storage/GameHistory.h"
#include "table/Random.h"
#include "testsupport/ScriptedPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A game per letter, oldest first: W won, L lost; upper case against the
// normal computer, lower case against the strong one.
GameHistory played(const std::string& player, std::string_view results, int month = 1) {
    GameHistory history;
    int day = 0;
    for (const char c : results) {
        PlayedGame g;
        ++day;
        char id[33], ended[32];
        // Eight hex digits for the month and 24 for the day make the 32 characters that fill the
        // buffer with its terminator. The player is not part of the id, so two players' games of
        // one month share ids, while another month gives new ones.
        std::snprintf(id, sizeof id, "%08x%024x", month, day);
        std::snprintf(ended, sizeof ended, "2027-%02d-%02dT12:00:00Z", month, day);
        g.id = id;
        g.ended = ended;
        g.player = player;
        g.strongOpponent = std::islower(static_cast<unsigned char>(c));
        g.playerWon = std::toupper(static_cast<unsigned char>(c)) == 'W';
        g.limit = 100;
        // Won by a margin that grows with the day; lost by 10.
        g.playerPoints = g.playerWon ? 50 - day : 110;
        // The lower points win: the win of day 1 is 49 against 101, a margin of 52, and that of
        // day 4 is 46 against 101, a margin of 55.
        g.computerPoints = g.playerWon ? 101 : 100;
        g.rounds = 4;
        g.seconds = 200;
        history.games.push_back(g);
    }
    return history;
}

TEST(HistoryFigures, StreaksOpponentsPointsAndTheBestGameOfOnePlayer) {
    GameHistory history = played("Νίκος", "WWlWllL");
    const GameHistory other = played("Άννα", "WWWWWW");
    // The other player's six wins go in after the third game, so figures that did not filter by
    // player would join them to the win that follows and report a run of seven.
    history.games.insert(history.games.begin() + 3, other.games.begin(), other.games.end());
    const PlayerFigures f = figuresOf(history, "Νίκος");
    EXPECT_EQ(f.results.won, 3);
    EXPECT_EQ(f.results.lost, 4);
    // A negative streak counts losses: the last three letters, "llL", are lost games, whichever
    // opponent they were against.
    EXPECT_EQ(f.currentStreak, -3);
    EXPECT_EQ(f.longestWon, 2);
    EXPECT_EQ(f.longestLost, 3);
    EXPECT_EQ(f.normal.won, 3);
    EXPECT_EQ(f.normal.lost, 1);
    EXPECT_EQ(f.strong.won, 0);
    EXPECT_EQ(f.strong.lost, 3);
    ASSERT_TRUE(f.best);
    EXPECT_EQ(f.best->ended, "2027-01-04T12:00:00Z") << "the widest margin, not the first";
    ASSERT_EQ(f.share.size(), 7u);
    // One entry for each game, holding the share won up to it; with only seven games played, the
    // last entry covers them all, 3 of 7.
    EXPECT_DOUBLE_EQ(f.share.back().second, 100.0 * 3 / 7);
    EXPECT_EQ(f.from, "2027-01-01T12:00:00Z");

    // pl.dat has ten games before the history began.
    const QStringList lines = figureLines(f, WonLost{8, 9});
    // The first line uses the totals passed in, 8 of 17; the rest use the history. Points per
    // round are (49 + 48 + 46 + 4 * 110) / 28 = 583 / 28, shown as 20,8.
    const QStringList expected = {
        "Κερδισμένα: 47% (8 από 17 παιχνίδια)",
        "Τα παρακάτω μετρούν από 1 Ιανουαρίου 2027: 7 παιχνίδια από τα 17.",
        "Σερί τώρα: 3 ήττες",
        "Μεγαλύτερο σερί: 2 νίκες, 3 ήττες",
        "Με τον Κανονικό: 3 νίκες, 1 ήττα (75%)",
        "Με τον Δυνατό: 0 νίκες, 3 ήττες (0%)",
        "Πόντοι στο χέρι ανά γύρο: 20,8",
        "Καλύτερο παιχνίδι: 46 - 101, 4 Ιανουαρίου 2027",
    };
    EXPECT_EQ(lines.join('\n').toStdString(), expected.join('\n').toStdString());
}

TEST(HistoryFigures, TheChartsSayWhatTheyDraw) {
    GameHistory history = played("Νίκος", "WLWL", 1);
    const GameHistory february = played("Νίκος", "WWW", 2);
    history.games.insert(history.games.end(), february.games.begin(), february.games.end());
    const PlayerFigures f = figuresOf(history, "Νίκος");
    EXPECT_EQ(monthsChartDescription(f),
              "Ιανουάριος 2027: 2 νίκες, 2 ήττες. Φεβρουάριος 2027: 3 νίκες, 0 ήττες.");
    // Seven games are fewer than 20, so the first and the last 20 are the same games, 5 won of 7.
    // The share runs 100, 50, 67, 50, 60, 67, 71, hence the highest and the lowest.
    EXPECT_EQ(shareChartDescription(f),
              "Στα πρώτα 20: 71%. Στα τελευταία 20: 71%. Το πιο ψηλά 100%, το πιο χαμηλά 50%.");
}

struct HistoryDialog : ::testing::Test {
    ScriptedPrompts prompts;
    MersenneSource random;
    SystemClock clock;
    // Declared after the three objects it is built from, because members are initialised in the
    // order of their declaration.
    Table t{prompts, random, clock};
    QTemporaryDir dir;
    QString historyPath() const { return dir.filePath("liorka-history.csv"); }

    void SetUp() override {
        // The roster is filled from index 1. These totals, 13 won and 14 lost, are larger than any
        // history written below, so a test can tell which source a figure came from.
        t.Roster[1] = rpl{"Νίκος", 13, 14};
        t.Roster[2] = rpl{kComputerName, 14, 13};
        t.Roster[3] = rpl{"Άννα", 6, 0};
        t.RosterCount = 3;
        t.PlayerName = "Νίκος";
    }
    void write(const QByteArray& bytes) {
        // The file is closed, and so flushed, when this helper returns; a dialog opened afterwards
        // finds all the bytes.
        QFile file(historyPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void open(TForm5& dialog) {
        // Totals and path are set before show(), since the first showing is when the dialog has to
        // have them.
        dialog.setStatistics(statisticsOf(t));
        dialog.setHistoryPath(historyPath());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
};

TEST_F(HistoryDialog, ShowsTheChosenPlayersFiguresAndChartsAndExportsTheHistory) {
    GameHistory history = played("Νίκος", "WWlWllL");
    const GameHistory anna = played("Άννα", "WWWWWW");
    history.games.insert(history.games.end(), anna.games.begin(), anna.games.end());
    // Kept so that the exported file can be compared with the history byte for byte.
    const std::string bytes = encodeHistory(history);
    write(QByteArray::fromStdString(bytes));
    TForm5 dialog;
    open(dialog);
    HistoryPanel& panel = dialog.history();
    EXPECT_EQ(panel.playerChoice->currentText(), "Νίκος");
    EXPECT_TRUE(panel.figures->text().contains("Σερί τώρα: 3 ήττες"));
    EXPECT_TRUE(panel.figures->text().contains("7 παιχνίδια από τα 27"))
        << "the games from before the history are in the totals only";
    EXPECT_EQ(panel.monthsChart->accessibleName(), "Νίκες και ήττες ανά μήνα");
    EXPECT_EQ(panel.monthsChart->accessibleDescription(), "Ιανουάριος 2027: 3 νίκες, 4 ήττες.");
    EXPECT_EQ(panel.shareChart->focusPolicy(), Qt::StrongFocus) << "Tab reaches what it says";
    EXPECT_TRUE(chartsDrawn()) << "the charts' module beside the program was not loaded";
    // Asked by class name, which needs no Qt Charts header in this test.
    EXPECT_TRUE(panel.monthsChart->inherits("QChartView"));

    panel.playerChoice->setCurrentIndex(panel.playerChoice->findText("Άννα"));
    EXPECT_TRUE(panel.figures->text().contains("Σερί τώρα: 6 νίκες"));
    EXPECT_EQ(panel.monthsChart->accessibleDescription(), "Ιανουάριος 2027: 6 νίκες, 0 ήττες.");

    // The export asks where, in the program's own file chooser.
    const QString exported = dir.filePath("out/games.csv");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("out")));
    bool answered = false;
    // The click on the export button does not return until the chooser is closed, so the answer
    // has to come from a timer started before it. Ticks that find no chooser yet do nothing.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!chooser) return;
        answered = true;
        // Stopped before the key is sent, so that no later tick answers a second time.
        answer.stop();
        EXPECT_EQ(chooser->acceptMode(), QFileDialog::AcceptSave);
        auto* name = chooser->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name) << "a file chooser of Qt's own";
        name->setText(exported);
        QTest::keyClick(name, Qt::Key_Return);
    });
    answer.start();
    QTest::mouseClick(panel.exportButton, Qt::LeftButton);
    EXPECT_TRUE(answered);
    EXPECT_EQ(contents(exported).toStdString(), bytes);
}

// The program makes its dialogs as it starts: Qt Charts comes in only when
// the statistics are first shown.
TEST_F(HistoryDialog, TheChartsModuleIsLoadedWhenTheStatisticsFirstOpen) {
    // Linux lists the files mapped into the process here. A list that cannot be opened also gives
    // false, so the final check, which expects true, shows that the probe works.
    const auto mapped = [] {
        QFile maps("/proc/self/maps");
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("liorka-charts");
    };
    // A library loaded by an earlier test may still be mapped, so this test needs a process in
    // which no statistics dialog has been shown.
    ASSERT_FALSE(mapped()) << "loaded before any dialog";
    TForm5 dialog;
    EXPECT_FALSE(mapped()) << "loaded as the dialog is made";
    open(dialog);
    EXPECT_TRUE(mapped());
}

TEST_F(HistoryDialog, AHistoryThatCannotBeReadIsSaidAndTheTotalsStay) {
    write("not a history");
    TForm5 dialog;
    open(dialog);
    HistoryPanel& panel = dialog.history();
    // 13 of 27 is the roster's own count, which does not depend on the history file.
    EXPECT_TRUE(panel.figures->text().startsWith("Κερδισμένα: 48% (13 από 27 παιχνίδια)"));
    EXPECT_TRUE(panel.figures->text().contains(QString::fromUtf8(kHistoryDamaged)));
    EXPECT_FALSE(panel.exportButton->isEnabled());
    EXPECT_EQ(contents(historyPath()), "not a history") << "the dialog only reads";
}

} // namespace
