// A card casts a soft shadow on its table, below and to the right, that
// goes with it when it moves and leaves nothing behind; the card itself
// and the table away from it are untouched, and the shadow shows at the
// card's round corner.
#include "CardShadows.h"

#include "CardLibrary.h"
#include "TCards.h"

#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QColor kTable(0, 128, 0);

class Shadows : public ::testing::Test {
protected:
    void SetUp() override {
        QPalette palette = table.palette();
        palette.setColor(QPalette::Window, kTable);
        table.setPalette(palette);
        table.setAutoFillBackground(true);
        table.resize(700, 500);
        card.setCardSize(kCardSize);
        card.move(100, 80);
        shadows.watch(&card);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    }
    // As the screen shows it: what was painted, and only that, since the
    // last change; a shadow not repainted where it went away would stay.
    QImage seen() {
        QTest::qWait(30);
        QCoreApplication::processEvents();
        return table.screen()
            ->grabWindow(table.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    CardLibrary library;
    QWidget table;
    TCards card{library, &table};
    CardShadows shadows{table};
};

bool darker(const QColor& c) {
    return c != kTable && c.red() <= kTable.red() && c.green() < kTable.green() &&
           c.blue() <= kTable.blue();
}

} // namespace

TEST_F(Shadows, ACardCastsASoftShadowBelowAndToTheRightThatGoesWithIt) {
    for (const QSize size : {kCardSize, kCardSize * 2}) {
        SCOPED_TRACE(size.width());
        card.setCardSize(size);
        card.move(100, 80);
        const QImage before = seen();
        const QRect r = card.geometry();
        const QColor right = before.pixelColor(r.right() + 2, r.center().y());
        const QColor below = before.pixelColor(r.center().x(), r.bottom() + 2);
        EXPECT_TRUE(darker(right)) << right.name().toStdString();
        EXPECT_TRUE(darker(below)) << below.name().toStdString();
        // Softer further out, and none beyond its blur.
        EXPECT_GT(before.pixelColor(r.center().x(), r.bottom() + 6 * size.width() / 71).green(),
                  below.green());
        const QRect area = shadows.shadowArea(r);
        EXPECT_EQ(before.pixelColor(area.right() + 1, area.center().y()), kTable);
        EXPECT_EQ(before.pixelColor(r.left() - 4, r.center().y()), kTable) << "light from the left";
        EXPECT_EQ(before.pixelColor(r.center().x(), r.top() - 4), kTable) << "and from above";
        // The card itself is as it would be without it, but for its round
        // corners, where what lies behind shows: in the shadow, the shadow,
        // with no spot of bare table.
        const QImage alone = card.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int corner = 4 * size.width() / 71;
        const QRect across(0, corner, r.width(), r.height() - 2 * corner);
        const QRect down(corner, 0, r.width() - 2 * corner, r.height());
        EXPECT_EQ(before.copy(across.translated(r.topLeft())), alone.copy(across));
        EXPECT_EQ(before.copy(down.translated(r.topLeft())), alone.copy(down));
        const QColor cornerShade = before.pixelColor(r.bottomRight());
        EXPECT_TRUE(darker(cornerShade)) << cornerShade.name().toStdString();

        card.move(400, 250);
        const QImage after = seen();
        EXPECT_EQ(after.pixelColor(r.right() + 2, r.center().y()), kTable) << "nothing left behind";
        EXPECT_TRUE(
            darker(after.pixelColor(card.geometry().right() + 2, card.geometry().center().y())));
        card.hide();
        EXPECT_EQ(seen().pixelColor(card.geometry().right() + 2, card.geometry().center().y()),
                  kTable)
            << "a hidden card casts none";
        card.show();
    }
}
