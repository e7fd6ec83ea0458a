// The back chooser: twelve designs at their places; only a card closes it.
#include "dialogs/BackChooser.h"
#include "cardctl/TCards.h"
#include "table/Random.h"
#include "table/Table.h"
#include "testsupport/ScriptedPrompts.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shows the chooser on its own, without the main window, and checks its layout, what a click does
// and how the back in use is marked. Each test gets a fresh table and dialog, and the dialog is
// already on screen with the table's back set before the test body runs. Members are built in the
// order declared and destroyed in reverse, so what t and dialog are given exists before them and
// outlasts them.
struct BackChooserTest : ::testing::Test {
    ScriptedPrompts prompts;
    MersenneSource random;
    SystemClock clock;
    Table t{prompts, random, clock};
    CardLibrary library;
    TForm4 dialog{library};

    void SetUp() override {
        dialog.setCurrentBack(t.BackStyle);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
};

TEST_F(BackChooserTest, TwelveBacksAtTheirPlaces) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Διάλεξε τράπουλα:"));
    EXPECT_EQ(dialog.size(), QSize(539, 274));
    const int lefts[] = {16, 104, 192, 280, 368, 456};
    for (int design = 1; design <= 12; ++design) {
        SCOPED_TRACE(design);
        const TCards* card = dialog.card(design);
        ASSERT_TRUE(card);
        // Two rows of six, 88 pixels apart: design 8 gives index 7 % 6 = 1, so left 104, and being
        // over 6 it has top 144.
        EXPECT_EQ(card->pos(), QPoint(lefts[(design - 1) % 6], design <= 6 ? 40 : 144));
        EXPECT_EQ(card->State(), ctBack);
        EXPECT_EQ(card->CardBackStyle(), design);
    }
    // Designs count from 1, so the numbers just outside 1 to 12 must give null.
    EXPECT_EQ(dialog.card(0), nullptr);
    EXPECT_EQ(dialog.card(13), nullptr);
}

TEST_F(BackChooserTest, BackgroundClickKeepsItOpen) {
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(270, 250));
    EXPECT_TRUE(dialog.isVisible());
    // Still the back passed in by SetUp, as no card was clicked.
    EXPECT_EQ(dialog.chosenBack(), 2);
}

TEST_F(BackChooserTest, CardClickChoosesItsDesignAndCloses) {
    QTest::mouseClick(dialog.card(7), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenBack(), 7);
}

// The back in use stands in a band of the selection colour, and a screen
// reader hears it is the one in use; no other back does.
TEST_F(BackChooserTest, TheBackInUseIsMarked) {
    // The same dialog stays open throughout, so each later pass also proves that the previous mark
    // has gone.
    for (const int inUse : {2, 7, 12}) {
        SCOPED_TRACE(inUse);
        dialog.setCurrentBack(inUse);
        QTest::qWait(1);
        const QWidget& mark = dialog.inUseMark();
        ASSERT_TRUE(mark.isVisible());
        const QRect card = dialog.card(inUse)->geometry();
        EXPECT_TRUE(mark.geometry().contains(card));
        EXPECT_EQ(mark.geometry().center(), card.center());

        const QImage shown = dialog.grab().toImage();
        const QColor band = dialog.palette().color(QPalette::Highlight);
        for (int design = 1; design <= 12; ++design) {
            SCOPED_TRACE(design);
            const bool marked = design == inUse;
            const QRect other = dialog.card(design)->geometry();
            // Beside the card's left edge, in the gap between cards.
            const QPoint beside(other.left() - 3, other.center().y());
            // Checked both ways: with 7 in use, x = 13 beside card 7 must show the band, while x =
            // 101 beside card 8 must not.
            EXPECT_EQ(QColor(shown.pixel(beside)) == band, marked);
            QAccessibleInterface* said = QAccessible::queryAccessibleInterface(dialog.card(design));
            ASSERT_TRUE(said);
            EXPECT_EQ(said->state().checked, marked);
            EXPECT_EQ(said->text(QAccessible::Name).endsWith(QStringLiteral(", σε χρήση")), marked)
                << said->text(QAccessible::Name).toStdString();
        }
    }
}

} // namespace
