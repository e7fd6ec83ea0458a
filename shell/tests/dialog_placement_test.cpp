// Dialogs open over the table wherever the window stands and however large
// its table is drawn, and stay inside the screen.
#include "MainWindowFixture.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/BackChooser.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/NameDialog.h"
#include "dialogs/StatisticsDialog.h"
#include "dialogs/SuitChooser.h"

#include <functional>
#include <optional>

// A table's own (0, 0) on the screen and how large it is drawn.
struct TableOnScreen {
    QPoint origin;
    qreal scale = 1.0;
};

TEST(DialogPlace, OverTheTableAndInsideTheScreen) {
    const QRect screen(0, 0, 1920, 1050), second(1920, 0, 1280, 1024);
    const QSize suits(370, 230), backs(543, 300), names(341, 230);
    const QPoint suitsAt(288, 109), backsAt(200, 108);
    const struct {
        const char* where;
        TableOnScreen table;
        QSize frame;
        std::optional<QPoint> at;
        QRect screen;
        QPoint expected;
    } cases[] = {
        {"the design's place, own size", {{100, 50}}, suits, suitsAt, screen, {388, 159}},
        {"a moved window", {{900, 300}}, suits, suitsAt, screen, {1188, 409}},
        {"1600x1000, table at its own size", {{396, 196}}, suits, suitsAt, screen, {684, 305}},
        // The dialog's middle, (473, 224) on the table, stays over the same
        // point of a table drawn half as large again.
        {"1600x1000, table grown", {{200, 44}, 1.5}, suits, suitsAt, screen, {725, 265}},
        {"near the screen's right edge", {{1500, 300}}, backs, backsAt, screen, {1377, 408}},
        {"half off the screen, left and below", {{-300, 900}}, suits, suitsAt, screen, {0, 820}},
        {"centred, no place of its own", {{0, 0}}, names, std::nullopt, screen, {234, 189}},
        {"centred, table twice as large", {{100, 0}, 2.0}, names, std::nullopt, screen, {738, 493}},
        {"on a second screen", {{2000, 100}}, backs, backsAt, second, {2200, 208}},
        {"beyond the second screen's edge", {{2900, 100}}, backs, backsAt, second, {2657, 208}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const QPoint place = dialogPlace(c.table.origin, c.table.scale, c.frame, c.at, c.screen);
        EXPECT_EQ(place, c.expected);
        EXPECT_TRUE(c.screen.contains(QRect(place, c.frame)));
    }
}

// Each dialog of the window, opened: the choosers and the About box at
// their design's place on a table at its own size, and over the same part of
// the table in a larger, moved window; the others in the table's middle.
// The dialogs of play leave the pile and the button column in sight, and
// all of them grow with the table; the name dialog and the statistics open
// in the table's middle.
TEST_F(MainWindowTest, DialogsOpenOverTheTableWhereverTheWindowStands) {
    showWindow();
    const struct {
        const char* name;
        std::function<QDialog&()> dialog;
        QSize design;
        bool clearOfPlay; // leaves the pile and the buttons in sight
        bool leavesPile;  // small enough to stand above the pile
    } dialogs[] = {
        {"suits", [&]() -> QDialog& { return window->Form2(); }, {366, 199}, true, true},
        {"backs", [&]() -> QDialog& { return window->Form4(); }, {539, 274}, true, false},
        {"about", [&]() -> QDialog& { return window->Form6(); }, {315, 247}, true, true},
        {"name", [&]() -> QDialog& { return window->Form3(); }, {337, 203}, false, false},
        {"statistics", [&]() -> QDialog& { return window->Form5(); }, {800, 600}, false, false},
    };
    const struct {
        const char* window;
        QSize size;
        QPoint at;
    } windows[] = {
        {"its own size", {kStartWidth, kStartHeight}, {0, 0}},
        {"larger and moved", {kStartWidth + 42, kStartHeight + 42}, {-15, -20}},
    };
    for (const auto& w : windows) {
        window->resize(w.size);
        window->move(w.at);
        QTest::qWait(1);
        const auto onTable = [&](QPoint at) { return window->mapToGlobal(window->toWindow(at)); };
        const auto onScreen = [&](QWidget* control) {
            return QRect(window->mapToGlobal(control->pos()), control->size());
        };
        QRect buttons;
        for (QWidget* button :
             {window->Button1, window->optb, window->Buthelp, window->Butab, window->exitb})
            buttons |= onScreen(button);
        const QRect pile(onTable(QPoint(t().PileX, t().PileY)),
                         onTable(QPoint(t().PileX + 2 * 23 + kCardWidth, t().PileY + kCardHeight)));
        for (const auto& d : dialogs) {
            SCOPED_TRACE(std::string(w.window) + ", " + d.name);
            QDialog& dialog = d.dialog();
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            if (!d.design.isEmpty()) {
                EXPECT_LE(std::abs(dialog.width() - d.design.width() * window->tableScale()), 1);
                EXPECT_LE(std::abs(dialog.height() - d.design.height() * window->tableScale()), 1);
            }
            const QRect frame = dialog.frameGeometry();
            if (d.clearOfPlay) {
                EXPECT_FALSE(frame.intersects(buttons)) << "the buttons stay in sight";
                // Unless the screen's edge pushes it down over the pile.
                if (d.leavesPile && w.at.isNull()) {
                    EXPECT_FALSE(frame.intersects(pile)) << "and the pile";
                }
                EXPECT_TRUE(frame.intersects(
                    QRect(onTable(QPoint(0, 0)), onTable(QPoint(kStartWidth, kStartHeight)))))
                    << "over the table";
            } else {
                const QPoint tableMiddle = onTable(QPoint(kStartWidth / 2, kStartHeight / 2));
                EXPECT_LE((frame.center() - tableMiddle).manhattanLength(), 30);
            }
            dialog.hide();
        }
    }
}
