// The window and its table: never smaller than the table, and a larger
// window shows the whole table in its middle.
#include "keys/KeyboardPlay.h"
#include "MainWindowFixture.h"

#include <QLabel>
#include <QMap>
#include <QPushButton>

namespace {

// Where every control of the table stands, windows (menus, dialogs) aside.
QMap<QWidget*, QPoint> placesOf(TForm1& window) {
    QMap<QWidget*, QPoint> places;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) places.insert(child, child->pos());
    return places;
}

QPoint placeOf(const CardSlot& slot) {
    return {slot.Left, slot.Top};
}

} // namespace

TEST_F(MainWindowTest, WindowShrinksNoSmallerThanTheTable) {
    showWindow();
    EXPECT_EQ(window->minimumSize(), QSize(kStartWidth, kStartHeight));
    window->resize(600, 400);
    EXPECT_EQ(window->size(), QSize(kStartWidth, kStartHeight));
    for (QPushButton* b : {window->Button1, window->optb, window->Buthelp, window->Butab,
                           window->exitb, window->passb})
        EXPECT_TRUE(window->rect().contains(b->geometry())) << b->text().toStdString();
}

TEST_F(MainWindowTest, LargerWindowCentresTheWholeTable) {
    showWindow();
    startGame();
    const QMap<QWidget*, QPoint> before = placesOf(*window);
    // An odd size: the extra pixel goes right and down, as the buttons'
    // own rule (half the width and 283) puts it.
    window->resize(kStartWidth + 93, kStartHeight + 61);
    const QPoint shift(46, 30);
    EXPECT_EQ(window->tableOrigin(), shift);
    for (auto [widget, place] : before.asKeyValueRange())
        EXPECT_EQ(widget->pos(), place + shift) << widget->metaObject()->className();
    for (QPushButton* b :
         {window->Button1, window->optb, window->Buthelp, window->Butab, window->exitb})
        EXPECT_EQ(b->x(), window->width() / 2 + 283);
    // The table lays its rows out as at its own size.
    EXPECT_EQ(t().FormWidth, kStartWidth);
    EXPECT_EQ(t().FormHeight, kStartHeight);

    // A card drawn now, and a card the keyboard raises, take their places
    // on the shifted table too.
    const int drawn = t().NextDraw;
    window->FormClick(drawn);
    ASSERT_EQ(t().PlayerHand[t().PlayerCount], drawn);
    for (int i = 1; i <= t().PlayerCount; ++i) {
        const int id = t().PlayerHand[i];
        EXPECT_EQ(window->Cards[id]->pos(), placeOf(t().Cards[id]) + shift) << "card " << id;
    }
    const int marked = t().PlayerHand[1];
    window->pointAtCard(marked);
    EXPECT_EQ(window->Cards[marked]->pos(),
              placeOf(t().Cards[marked]) + shift - QPoint(0, KeyboardPlay::kRaise));

    // Back to the table's own size: everything where it started.
    window->pointAtPass();
    window->resize(kStartWidth, kStartHeight);
    EXPECT_EQ(window->tableOrigin(), QPoint(0, 0));
    for (int i = 1; i <= t().PlayerCount; ++i) {
        const int id = t().PlayerHand[i];
        EXPECT_EQ(window->Cards[id]->pos(), placeOf(t().Cards[id])) << "card " << id;
    }
    EXPECT_EQ(window->Button1->pos(), QPoint(687, 177));
}
