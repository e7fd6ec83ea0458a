// The main window's looks and the dialogs its menu and buttons open: the
// table's colour, the card backs, the cards' corners on the table.
#include "MainWindowFixture.h"
#include "cardctl/tests/SoftEdges.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/BackChooser.h"
#include "dialogs/StatisticsDialog.h"

#include <QColorDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

// ---- table colour --------------------------------------------------------------

TEST_F(MainWindowTest, ColourDialogOffersTheTablesColourAndCancelChangesNothing) {
    std::vector<QColor> offered;
    // Each opening takes one answer off the front, so there must be as many answers as clicks
    // below. An invalid QColor() stands for a cancelled dialog, as Qt's own colour dialog returns
    // one.
    std::deque<QColor> answers{QColor(), QColor(10, 20, 200), QColor()};
    window->chooseColor = [&](const QColor& initial) {
        offered.push_back(initial);
        QColor answer = answers.front();
        answers.pop_front();
        return answer;
    };
    // Blue is in the high byte and red in the low one: 0x00112233 is red 0x33, green 0x22, blue
    // 0x11. The field is set directly, not through the window, so render() has to follow.
    t().TableColor = 0x00112233; // as read from pl.dat
    window->render();

    window->colormClick(); // cancelled
    EXPECT_EQ(t().TableColor, 0x00112233);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0x33, 0x22, 0x11));

    window->colormClick();
    EXPECT_EQ(t().TableColor, 200 << 16 | 20 << 8 | 10);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(10, 20, 200));

    window->colormClick(); // cancelled again
    EXPECT_EQ(t().TableColor, 200 << 16 | 20 << 8 | 10);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0], QColor(0x33, 0x22, 0x11));
    // The first dialog was cancelled, so the second is still offered the old colour; the third
    // starts from the one just chosen.
    EXPECT_EQ(offered[1], QColor(0x33, 0x22, 0x11));
    EXPECT_EQ(offered[2], QColor(10, 20, 200));
    EXPECT_FALSE(t().StatsDirty);
}

TEST_F(MainWindowTest, RealColourDialogCancelledKeepsTheTable) {
    showWindow();
    bool sawDialog = false;
    // The modal dialog blocks colormClick() until it is closed, so the callback is queued
    // beforehand and runs in the dialog's own event loop. Placed after the click, it would not be
    // queued until the dialog had gone.
    QTimer::singleShot(0, window.get(), [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        sawDialog = dialog != nullptr;
        if (dialog) {
            EXPECT_EQ(dialog->currentColor(), QColor(0, 128, 0)); // the table's green
            dialog->reject();
        }
    });
    window->colormClick();
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(t().TableColor, kGreen);
}

TEST_F(MainWindowTest, CardCornersFollowTheTableColour) {
    showWindow();
    startGame();
    window->chooseColor = [](const QColor&) { return QColor(200, 30, 40); };
    window->colormClick();
    TCards* card = window->Cards[t().PlayerHand[1]];
    QTest::qWait(1);
    const QImage table = window->grab().toImage();
    // The round corners show what lies behind the card: the new colour, and
    // at the bottom right the card's shadow on it, never the colour before.
    const QColor red(200, 30, 40);
    const QColor topLeft = table.pixelColor(card->geometry().topLeft());
    EXPECT_LE(std::abs(topLeft.red() - red.red()) + std::abs(topLeft.green() - red.green()) +
                  std::abs(topLeft.blue() - red.blue()),
              3)
        << topLeft.name().toStdString();
    // QRect's bottomRight() is left + width - 1, top + height - 1, so this pixel is still inside
    // the card.
    const QColor inShadow = table.pixelColor(card->geometry().bottomRight());
    EXPECT_TRUE(blendOfBlackAnd(inShadow, red)) << inShadow.name().toStdString();
    // One step inwards the pixel must be dark. The table's red has a lightness of (200 + 30) / 2 =
    // 115, so bare table showing here would fail the limit of 60.
    EXPECT_LT(table.pixelColor(card->geometry().topLeft() + QPoint(1, 1)).lightness(), 60)
        << "the frame's round";
}

// ---- dialogs behind the menu and the buttons ---------------------------------

TEST_F(MainWindowTest, MenuItemsAndButtonsOpenTheirDialogsModally) {
    showWindow();
    struct Opening {
        const char* name;
        std::function<void()> open;
        std::function<bool(QWidget*)> isExpected;
    };
    const std::vector<Opening> openings{
        {"statm2", [&] { window->statm2->trigger(); },
         [](QWidget* w) { return qobject_cast<TForm5*>(w) != nullptr; }},
        {"Butab", [&] { QTest::mouseClick(window->Butab, Qt::LeftButton); },
         [](QWidget* w) { return qobject_cast<TForm6*>(w) != nullptr; }},
        {"trapm1", [&] { window->trapm1->trigger(); },
         [](QWidget* w) { return qobject_cast<TForm4*>(w) != nullptr; }},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        bool expected = false;
        QTimer::singleShot(0, window.get(), [&] {
            QWidget* modal = QApplication::activeModalWidget();
            expected = modal && o.isExpected(modal);
            // Whatever dialog came up is closed, even a wrong one: open() does not return before
            // that, and a failed case must not hold up the next.
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Accepted);
        });
        o.open();
        EXPECT_TRUE(expected);
    }
}

TEST_F(MainWindowTest, ChosenBackShowsOnEveryFaceDownCardAndTheDeckStack) {
    showWindow();
    startGame();
    // Nothing closes the chooser but the click on back 7 itself, so trigger() returning also shows
    // that one click is enough to choose.
    QTimer::singleShot(0, window.get(), [&] {
        auto* chooser = qobject_cast<TForm4*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        QTest::mouseClick(chooser->card(7), Qt::LeftButton);
    });
    window->trapm1->trigger();
    EXPECT_EQ(t().BackStyle, 7);
    EXPECT_EQ(window->Cards1->CardBackStyle(), 7);
    EXPECT_EQ(window->Cards2->CardBackStyle(), 7);
    EXPECT_EQ(window->Cards[t().NextDraw]->CardBackStyle(), 7);
    // The hand is filled from index 1, and its entries are card numbers that index Cards.
    for (int i = 1; i <= t().ComputerCount; ++i)
        EXPECT_EQ(window->Cards[t().ComputerHand[i]]->CardBackStyle(), 7);
}
