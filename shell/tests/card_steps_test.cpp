// Touching cards of a row join exactly in the window at every width the
// table can take: no line of table between them, no frame line hidden.
#include "MainWindowFixture.h"
#include "cardctl/CardMotion.h"
#include "common/CardSteps.h"
#include "common/TableControls.h"
#include "table/Layout.h"
#include "view/TableScale.h"

#include <algorithm>
#include <vector>

namespace {

// The table's mapping as the window has it for a window of this size.
struct FittedTable : TablePlaces {
    explicit FittedTable(QSize window) {
        const TableFit fit = fitTable(window);
        tableOrigin_ = fit.origin;
        tableScale_ = fit.scale;
    }
};

QPoint linear(const TablePlaces& c, const CardSlot& slot) {
    return c.toWindow(QPoint(slot.Left, slot.Top));
}

} // namespace

TEST(CardSteps, ARowOfTouchingCardsJoinsExactlyAtEveryWidth) {
    int widths = 0;
    for (int width = 606; width <= 1920; ++width) {
        const FittedTable table(QSize(width, width * kStartHeight / kStartWidth));
        const int drawn = table.cardSize().width();
        for (int count = 1; count <= 7; ++count) {
            CardSlot card;
            card.Top = kPlayerRowTop;
            card.Left = rowStart(count, kStartWidth);
            QPoint previous = table.toWindow(card);
            for (int i = 1; i < count; ++i) {
                card.Left += rowStep(count);
                const QPoint at = table.toWindow(card);
                ASSERT_EQ(at.x() - previous.x(), drawn) << width << " wide, " << count << " cards";
                previous = at;
            }
            // Never far from where the table's proportions put it: half a
            // pixel for each card width at most.
            ASSERT_LE(std::abs(previous.x() - linear(table, card).x()),
                      (card.Left / kCardWidth + 1) / 2 + 1)
                << width;
        }
        ++widths;
    }
    EXPECT_EQ(widths, 1315);
}

TEST(CardSteps, AtTheTablesOwnSizeEveryCardStandsAtItsOwnX) {
    for (int x : {-71, -1, 0, 1, 45, 70, 71, 72, 333, 404, 737})
        EXPECT_EQ(cardStepsToWindow(x, 1.0, kCardWidth, kCardWidth), x) << x;
}

TEST_F(MainWindowTest, TheDealtRowJoinsExactlyInAGrownWindow) {
    showWindow();
    startGame();
    window->motion().finishAll();
    for (const QSize size : {QSize(1000, 760), QSize(1237, 931), QSize(1919, 1200)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        std::vector<QRect> row;
        for (int i = t().PlayerCount; i >= 1; --i)
            row.push_back(window->Cards[t().PlayerHand[i]]->geometry());
        std::sort(row.begin(), row.end(),
                  [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
        for (std::size_t i = 1; i < row.size(); ++i)
            EXPECT_EQ(row[i].left(), row[i - 1].right() + 1) << size.width() << " card " << i;
    }
}
