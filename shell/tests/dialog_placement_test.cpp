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

TEST(DialogPlace, OverTheTableAndInsideTheScreen) {
    const QRect screen(0, 0, 1920, 1050);
    const QSize suits(370, 230), backs(543, 300);
    const struct {
        const char* where;
        QPoint tableOrigin;
        qreal scale;
        QSize frame;
        std::optional<QPoint> at;
        QRect screen;
        QPoint expected;
    } cases[] = {
        {"its design's place on a table at its own size", {100, 50}, 1.0, suits, QPoint(288, 109),
         screen, {388, 159}},
        {"a moved window", {900, 300}, 1.0, suits, QPoint(288, 109), screen, {1188, 409}},
        {"a 1600x1000 window, the table in its middle at its own size", {396, 196}, 1.0, suits,
         QPoint(288, 109), screen, {684, 305}},
        // The dialog's middle, (473, 224) on the table, stays over the same
        // point of a table drawn half as large again.
        {"a 1600x1000 window, the table grown", {200, 44}, 1.5, suits, QPoint(288, 109), screen,
         {725, 265}},
        {"near the screen's right edge", {1500, 300}, 1.0, backs, QPoint(200, 108), screen,
         {1377, 408}},
        {"half off the screen, left and below", {-300, 900}, 1.0, suits, QPoint(288, 109), screen,
         {0, 820}},
        {"centred, without a place of its own", {0, 0}, 1.0, QSize(341, 230), std::nullopt, screen,
         {234, 189}},
        {"centred on a table twice as large", {100, 0}, 2.0, QSize(341, 230), std::nullopt, screen,
         {738, 493}},
        {"on a second screen", {2000, 100}, 1.0, backs, QPoint(200, 108),
         QRect(1920, 0, 1280, 1024), {2200, 208}},
        {"beyond the second screen's right edge", {2900, 100}, 1.0, backs, QPoint(200, 108),
         QRect(1920, 0, 1280, 1024), {2657, 208}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const QPoint place = dialogPlace(c.tableOrigin, c.scale, c.frame, c.at, c.screen);
        EXPECT_EQ(place, c.expected);
        EXPECT_TRUE(c.screen.contains(QRect(place, c.frame)));
    }
}

// Each dialog of the window, opened: the choosers and the About box at
// their design's place on a table at its own size, and over the same part of
// the table in a larger, moved window; the others in the table's middle.
TEST_F(MainWindowTest, DialogsOpenOverTheTableWhereverTheWindowStands) {
    showWindow();
    const struct {
        const char* name;
        std::function<QDialog&()> dialog;
        std::optional<QPoint> at;
    } dialogs[] = {
        {"suits", [&]() -> QDialog& { return window->Form2(); }, QPoint(288, 109)},
        {"backs", [&]() -> QDialog& { return window->Form4(); }, QPoint(200, 108)},
        {"about", [&]() -> QDialog& { return window->Form6(); }, QPoint(447, 204)},
        {"name", [&]() -> QDialog& { return window->Form3(); }, std::nullopt},
        {"statistics", [&]() -> QDialog& { return window->Form5(); }, std::nullopt},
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
        for (const auto& d : dialogs) {
            SCOPED_TRACE(std::string(w.window) + ", " + d.name);
            QDialog& dialog = d.dialog();
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            const QSize frame = dialog.frameGeometry().size();
            const QPoint half(frame.width() / 2, frame.height() / 2);
            if (!d.at) {
                const QPoint tableMiddle = onTable(QPoint(kStartWidth / 2, kStartHeight / 2));
                EXPECT_LE((dialog.frameGeometry().center() - tableMiddle).manhattanLength(), 30);
            } else if (window->tableOrigin().isNull() && window->tableScale() == 1.0) {
                EXPECT_EQ(dialog.pos(), onTable(*d.at));
            } else {
                EXPECT_NE(dialog.pos(), window->mapToGlobal(*d.at)) << "follows the table";
                EXPECT_LE((dialog.pos() + half - onTable(*d.at + half)).manhattanLength(), 1);
            }
            dialog.hide();
        }
    }
}
