// Text and the logo on every table colour.
#include "MainWindowFixture.h"
#include "view/Logo.h"
#include "view/TableText.h"

#include <QImage>
#include <QLabel>
#include <vector>

namespace {

// Measures whether text and logo stand out from the table, first through the contrast functions
// alone and then on the real window. The window tests put a fixed answer in chooseColor, call
// colormClick to apply it and then read label palettes or grabbed pixels. The colour has to be
// applied before the grab, since the picture is a snapshot.
TEST(TableText, BlackOrWhiteReadsOnEveryColour) {
    EXPECT_EQ(readableOn(Qt::black), QColor(Qt::white));
    EXPECT_EQ(readableOn(Qt::white), QColor(Qt::black));
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0, 128, 0), Qt::black), 4.09, 0.01);
    double least = 21;
    // Steps of 15 reach both 0 and 255, giving 18 values a channel and 5832 colours.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) {
                const QColor table(r, g, b);
                least = std::min(least, contrastRatio(readableOn(table), table));
            }
    // The contrasts of one colour with black and with white multiply to 21, so the better of the
    // two is at least the square root of 21, about 4.58.
    EXPECT_GE(least, 4.5);
}

// The labels that stand on the table without a ground of their own.
std::vector<QLabel*> tableLabels(TForm1& w) {
    return {w.namlab, w.Label5,  w.sc1lab,  w.sc2lab,  w.Label6,
            w.Labplg, w.Labcomg, w.poslab1, w.poslab2, w.iorka};
}

// The colour in the label's rectangle that stands furthest from the table:
// its text as drawn.
QColor inkOf(const QImage& shot, const QWidget* label, const QColor& table) {
    // Starting from the table's own colour gives a ratio of 1, so a label without ink returns the
    // table colour. Blended edge pixels lose to the solid strokes.
    QColor ink = table;
    // The label's geometry must be in the picture's coordinates, so this works for direct children
    // of the grabbed window; the intersection keeps pixel reads inside the image.
    const QRect area = label->geometry() & shot.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (contrastRatio(c, table) > contrastRatio(ink, table)) ink = c;
        }
    return ink;
}

class TableColourTest : public MainWindowTest, public ::testing::WithParamInterface<QColor> {};

TEST_P(TableColourTest, LabelsOnTheTableStayReadable) {
    const QColor table = GetParam();
    window->chooseColor = [table](const QColor&) { return table; };
    window->colormClick();
    showWindow();
    const QImage shot = window->grab().toImage();
    for (QLabel* label : tableLabels(*window)) {
        SCOPED_TRACE(label->objectName().toStdString() + " " + label->text().toStdString());
        EXPECT_GE(contrastRatio(label->palette().color(QPalette::WindowText), table), 4.5);
        // An empty label draws no ink and would score 1, so only its palette is checked.
        if (!label->text().isEmpty()) {
            EXPECT_GE(contrastRatio(inkOf(shot, label, table), table), 4.5);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, TableColourTest,
                         ::testing::Values(QColor(0, 0, 128), QColor(0, 0, 0),
                                           QColor(255, 255, 255), QColor(255, 255, 0),
                                           QColor(128, 128, 128), QColor(0, 129, 0),
                                           QColor(200, 30, 40), QColor(0, 140, 140)),
                         [](const ::testing::TestParamInfo<QColor>& info) {
                             // Test names cannot contain '#', so it is cut off: QColor(0, 0, 128)
                             // becomes 000080.
                             return info.param.name().mid(1).toStdString();
                         });

// No colour is chosen here, so this checks the palettes the window starts with.
TEST_F(MainWindowTest, GreenTableKeepsItsBlackLabelsAndWhiteLogoText) {
    for (QLabel* label : tableLabels(*window))
        EXPECT_EQ(label->palette().color(QPalette::WindowText),
                  label == window->iorka ? QColor(Qt::white) : QColor(Qt::black))
            << label->objectName().toStdString();
}

// The logo's corners are the table, and no shade of the green it was first
// drawn on is left on another colour.
TEST_F(MainWindowTest, LogoLiesOnTheTablesColour) {
    showWindow();
    const auto logoOn = [this](const QColor& table) {
        window->chooseColor = [table](const QColor&) { return table; };
        window->colormClick();
        return window->Image1->grab().toImage();
    };
    // Green comes first so that the change to navy, on the same window, would reveal any shade
    // left behind.
    const QImage green = logoOn(QColor(0, 128, 0));
    EXPECT_EQ(green.pixelColor(0, 0), QColor(0, 128, 0));

    const QColor navy(0, 0, 128);
    const QImage onNavy = logoOn(navy);
    ASSERT_EQ(onNavy.size(), QSize(kLogoWidth, kLogoHeight));
    for (QPoint corner : {QPoint(0, 0), QPoint(kLogoWidth - 1, 0), QPoint(0, kLogoHeight - 1),
                          QPoint(kLogoWidth - 1, kLogoHeight - 1)})
        EXPECT_EQ(onNavy.pixelColor(corner), navy);
    int greenish = 0;
    for (int y = 0; y < onNavy.height(); ++y)
        for (int x = 0; x < onNavy.width(); ++x) {
            const QColor c = onNavy.pixelColor(x, y);
            // Adds 1 for each pixel whose green leads both red and blue by more than 16, so greys
            // and faint tints do not count.
            greenish += c.green() > c.red() + 16 && c.green() > c.blue() + 16;
        }
    EXPECT_EQ(greenish, 0);
}

} // namespace
