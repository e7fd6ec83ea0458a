// The statistics dialog: its texts, and every way it closes.
#include "dialogs/StatisticsDialog.h"
#include "table/Random.h"
#include "testsupport/ScriptedPrompts.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct StatisticsTest : ::testing::Test {
    ScriptedPrompts prompts;
    MersenneSource random;
    SystemClock clock;
    Table t{prompts, random, clock};

    void roster(std::initializer_list<rpl> entries) {
        std::copy(entries.begin(), entries.end(), t.Roster.begin() + 1);
        t.RosterCount = int(entries.size());
    }
};

TEST(PlayTime, SecondsMinutesAndHours) {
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
    roster({{"Άννα", 300, 1500}, {kComputerName, 1500, 300}, {"Bob", 0, 2147483647}});
    EXPECT_EQ(rosterNamesText(t), QStringLiteral("Άννα\nΥπολογιστής\nBob\n"));
    EXPECT_EQ(rosterScoresText(t),
              QStringLiteral("300  -  1500\n1500  -  300\n0  -  2147483647\n"));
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
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Παίκτης")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Κερδισμένα - Χαμένα\nπαιχνίδια")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Άννα\nΥπολογιστής\n")));
    EXPECT_TRUE(texts.contains(QStringLiteral("3  -  1\n1  -  3\n")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Παίζετε 1 ώρα/ες, 2 λ. και 5 δεπτ.!")));
}

// The reader skips a lone short name and cannot tell whose the numbers are:
// each line is told as one sentence, and the page looks as it did.
TEST_F(StatisticsTest, EachLineTellsAScreenReaderTheNameWithItsNumbers) {
    roster({{"Άννα Μαρία", 3, 1}, {kComputerName, 1, 3}, {"Bob", 0, 12}});
    TForm5 dialog;
    dialog.setStatistics(statisticsOf(t));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&dialog);
    QStringList spoken;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child->role() == QAccessible::StaticText && !child->state().invisible)
            spoken << child->text(QAccessible::Name);
    }
    const QStringList rows{QStringLiteral("Άννα Μαρία: 3 κερδισμένα, 1 χαμένα"),
                           QStringLiteral("Υπολογιστής: 1 κερδισμένα, 3 χαμένα"),
                           QStringLiteral("Bob: 0 κερδισμένα, 12 χαμένα")};
    for (const QString& row : rows)
        EXPECT_TRUE(spoken.contains(row)) << row.toStdString();
    // The columns themselves are not read: names apart from their numbers.
    for (const QString& said : spoken) {
        EXPECT_FALSE(said.contains(QStringLiteral("  -  "))) << said.toStdString();
        EXPECT_FALSE(said.contains(u'\n')) << said.toStdString();
    }
    EXPECT_TRUE(spoken.contains(QStringLiteral("Κερδισμένα - Χαμένα παιχνίδια")));

    // The sentences stand where their lines are, in order, and show nothing.
    std::vector<const QLabel*> carriers;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (rows.contains(label->accessibleName())) carriers.push_back(label);
    ASSERT_EQ(carriers.size(), 3u);
    std::sort(carriers.begin(), carriers.end(),
              [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
    for (std::size_t i = 0; i < carriers.size(); ++i)
        EXPECT_EQ(carriers[i]->accessibleName(), rows[int(i)]);
    const QImage seen = dialog.grab().toImage();
    for (const QLabel* label : carriers)
        const_cast<QLabel*>(label)->hide();
    EXPECT_EQ(dialog.grab().toImage(), seen);

    // Shown again after a game: the lines follow the roster.
    dialog.hide();
    t.Roster[1].Wins = 4;
    dialog.setStatistics(statisticsOf(t));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QStringList after;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->accessibleName().isEmpty()) after << label->accessibleName();
    EXPECT_TRUE(after.contains(QStringLiteral("Άννα Μαρία: 4 κερδισμένα, 1 χαμένα")));
    EXPECT_FALSE(after.contains(rows[0]));
}

TEST_F(StatisticsTest, ClosesAsOkByButtonBackgroundEscapeAndEnter) {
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
        TForm5 dialog;
        dialog.setStatistics(statisticsOf(t));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        way.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

} // namespace
