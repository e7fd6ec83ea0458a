// The statistics dialog: its texts, and every way it closes.
#include "dialogs/StatisticsDialog.h"
#include "table/Random.h"
#include "testsupport/ScriptedPrompts.h"

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks what the statistics dialog shows, what it tells a screen reader and how it closes. The
// text functions are called directly with seconds or a table, while the dialog tests pass the same
// table through statisticsOf to setStatistics, show the window and wait until it is exposed before
// reading or clicking anything. Members are built in the order they are declared, so the prompts,
// random source and clock must stay above the table that is constructed from them.
struct StatisticsTest : ::testing::Test {
    ScriptedPrompts prompts;
    MersenneSource random;
    SystemClock clock;
    Table t{prompts, random, clock};

    // Entries go in from index 1, leaving slot 0 alone: three entries fill slots 1 to 3 and
    // RosterCount becomes 3. Slots past the new count keep whatever they held.
    void roster(std::initializer_list<rpl> entries) {
        std::copy(entries.begin(), entries.end(), t.Roster.begin() + 1);
        t.RosterCount = int(entries.size());
    }
};

TEST(PlayTime, SecondsMinutesAndHours) {
    // Zero gives no text at all, and exactly 3600 seconds still reads as 60 minutes. Past that,
    // hours split off: 3725 - 3600 leaves 125, which is 2 minutes and 5 seconds.
    const struct {
        std::int32_t seconds;
        const char* shown;
    } cases[] = {
        {0, ""},
        {59, "Παίζετε 0 λ. και 59 δεπτ.!"},
        {3600, "Παίζετε 60 λ. και 0 δεπτ.!"},
        {3725, "Παίζετε 1 ώρα/ες, 2 λ. και 5 δεπτ.!"},
        {20000, "Παίζετε 5 ώρα/ες, 33 λ. και 20 δεπτ.!"},
        {3'600'000, "Παίζετε 1000 ώρα/ες, 0 λ. και 0 δεπτ.!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(playTimeText(c.seconds), QString::fromUtf8(c.shown)) << c.seconds;
}

TEST_F(StatisticsTest, RosterLinesInOrderWithEveryDigit) {
    // The last score is the largest 32-bit signed value, so it must neither overflow nor be
    // shortened, and 1500 must come out without a thousands separator.
    roster({{"Άννα", 300, 1500}, {kComputerName, 1500, 300}, {"Bob", 0, 2147483647}});
    EXPECT_EQ(rosterNamesText(t), QStringLiteral("Άννα\nΥπολογιστής\nBob\n"));
    EXPECT_EQ(rosterScoresText(t),
              QStringLiteral("300  -  1500\n1500  -  300\n0  -  2147483647\n"));
    // The three entries are still in the array; the count alone decides how many lines are
    // written.
    t.RosterCount = 0;
    EXPECT_EQ(rosterNamesText(t), QString());
    EXPECT_EQ(rosterScoresText(t), QString());
}

TEST_F(StatisticsTest, DialogShowsTheRosterAndTime) {
    roster({{"Άννα", 3, 1}, {kComputerName, 1, 3}});
    t.SecondsPlayed = 3725;
    TForm5 dialog;
    dialog.setStatistics(statisticsOf(t));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Στατιστικά"));
    EXPECT_EQ(dialog.size(), QSize(800, 600));
    // Labels are collected by type, so the checks below hold wherever a text stands in the dialog,
    // but each label's text must match whole, line breaks included.
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Παίκτης")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Κερδισμένα - Χαμένα\nπαιχνίδια")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Άννα\nΥπολογιστής\n")));
    EXPECT_TRUE(texts.contains(QStringLiteral("3  -  1\n1  -  3\n")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Παίζετε 1 ώρα/ες, 2 λ. και 5 δεπτ.!")));
}

// Spoken, one is one: "1 κερδισμένο", "1 ώρα"; the texts shown stay as
// they are (PlayTime above).
TEST_F(StatisticsTest, TheSpokenFormsSayOneAndManyApart) {
    // Only exactly one takes the singular: 0 and 21 are both plural, and wins and losses are
    // judged separately within a row.
    roster({{"Άννα", 1, 0}, {kComputerName, 0, 1}, {"Bob", 2, 21}});
    EXPECT_EQ(rosterSpokenRows(t),
              (QStringList{QStringLiteral("Άννα: 1 κερδισμένο, 0 χαμένα"),
                           QStringLiteral("Υπολογιστής: 0 κερδισμένα, 1 χαμένο"),
                           QStringLiteral("Bob: 2 κερδισμένα, 21 χαμένα")}));
    // Each unit picks its own form, and zero minutes are still spoken. 7322 seconds is 2 hours
    // (7200) plus 122, hence 2 minutes and 2 seconds.
    const struct {
        std::int32_t seconds;
        const char* spoken;
    } cases[] = {
        {0, ""},
        {1, "Παίζετε 0 λεπτά και 1 δευτερόλεπτο."},
        {61, "Παίζετε 1 λεπτό και 1 δευτερόλεπτο."},
        {3600, "Παίζετε 60 λεπτά και 0 δευτερόλεπτα."},
        {3725, "Παίζετε 1 ώρα, 2 λεπτά και 5 δευτερόλεπτα."},
        {7322, "Παίζετε 2 ώρες, 2 λεπτά και 2 δευτερόλεπτα."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(playTimeSpoken(c.seconds), QString::fromUtf8(c.spoken)) << c.seconds;
}

// The reader skips a lone short name and cannot tell whose the numbers
// are, and the dialog's texts read at once run together: what it shows is
// a list of lines for the ear, which the arrows walk, each name with its
// numbers; no text is read besides, and the page looks as it did.
TEST_F(StatisticsTest, EachLineTellsAScreenReaderTheNameWithItsNumbers) {
    roster({{"Άννα Μαρία", 3, 1}, {kComputerName, 1, 3}, {"Bob", 0, 12}});
    t.SecondsPlayed = 3725;
    TForm5 dialog;
    dialog.setStatistics(statisticsOf(t));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // The list is found by its object name, so renaming the widget in the dialog breaks this test.
    auto* lines = dialog.findChild<QListWidget*>(QStringLiteral("spokenLines"));
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(dialog.focusWidget(), lines) << "the dialog opens on its first line";
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(lines);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    QStringList spoken;
    for (int i = 0; i < list->childCount(); ++i)
        spoken << list->child(i)->text(QAccessible::Name);
    const QStringList rows{QStringLiteral("Άννα Μαρία: 3 κερδισμένα, 1 χαμένο"),
                           QStringLiteral("Υπολογιστής: 1 κερδισμένο, 3 χαμένα"),
                           QStringLiteral("Bob: 0 κερδισμένα, 12 χαμένα"),
                           QStringLiteral("Παίζετε 1 ώρα, 2 λεπτά και 5 δευτερόλεπτα.")};
    // The list holds more than these four rows: the line checked below that begins with Παίκτης is
    // not among them, so it has to come after them. Hence a minimum size and a comparison of the
    // leading part only.
    ASSERT_GE(spoken.size(), rows.size());
    EXPECT_EQ(spoken.mid(0, rows.size()), rows);
    EXPECT_TRUE(spoken.contains(QStringLiteral("Παίκτης: Άννα Μαρία"))) << "whose figures follow";
    for (const QString& said : spoken)
        EXPECT_FALSE(said.contains(u'\n')) << said.toStdString();

    // The texts themselves are not read: names apart from their numbers,
    // the lines run together.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&dialog);
    // Only direct children of the dialog are looked at. A text may stay in the accessibility tree
    // as long as its state says invisible, which keeps the reader from speaking it beside the
    // list.
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child->role() == QAccessible::StaticText) {
            EXPECT_TRUE(child->state().invisible) << child->text(QAccessible::Name).toStdString();
        }
    }

    // The dialog opened on row 0, so one step down lands on the second row, the computer's.
    QTest::keyClick(lines, Qt::Key_Down);
    EXPECT_EQ(lines->currentItem()->text(), rows[1]);

    // The list shows nothing.
    const QImage seen = dialog.grab().toImage();
    // Pictures with and without the list must match pixel for pixel. It is shown again afterwards
    // because the reopened dialog below is checked through the same list.
    lines->hide();
    EXPECT_EQ(dialog.grab().toImage(), seen);
    lines->show();

    // Shown again after a game: the lines follow the roster.
    dialog.hide();
    // Slot 1 is the first entry given to roster(). The dialog is reused rather than rebuilt, so it
    // must refill its existing list widget: the pointer found earlier is read again below.
    t.Roster[1].Wins = 4;
    dialog.setStatistics(statisticsOf(t));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(lines->item(0)->text(), QStringLiteral("Άννα Μαρία: 4 κερδισμένα, 1 χαμένο"));
    // The Down key had left the selection on row 1, so this shows that reopening puts it back on
    // the first line.
    EXPECT_EQ(lines->currentRow(), 0);
}

TEST_F(StatisticsTest, ClosesAsOkByButtonBackgroundEscapeAndEnter) {
    // The lambdas capture nothing, which lets them be stored as plain function pointers. The
    // button is looked up by type alone, and Escape is sent to it, while Enter goes to the dialog
    // itself.
    const struct {
        const char* what;
        void (*close)(TForm5&);
    } ways[] = {
        {"OK", [](TForm5& d) { QTest::mouseClick(d.findChild<QPushButton*>(), Qt::LeftButton); }},
        {"background", [](TForm5& d) { QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"Escape", [](TForm5& d) { QTest::keyClick(d.findChild<QPushButton*>(), Qt::Key_Escape); }},
        {"Enter", [](TForm5& d) { QTest::keyClick(&d, Qt::Key_Return); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // A new dialog for each way, so that neither the result nor the hidden state of the
        // previous one can make a check pass.
        TForm5 dialog;
        dialog.setStatistics(statisticsOf(t));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        way.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        // Escape must count as OK too, although a plain QDialog answers it with Rejected.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

} // namespace
