// The options menu as a screen reader meets it: where a menu opened by key
// starts, what its items say, and that no name carries layout characters.
#include "speech/Announcer.h"
#include "KeyboardFixture.h"
#include "speech/MenuAccessibility.h"
#include "window/OpponentChoice.h"
#include "cardctl/MotionSwitch.h"

#include <QAccessible>
#include <QMenu>

namespace {

class MenuAccessibilityTest : public KeyboardTest {
protected:
    // Qt keeps and owns these interfaces, so the caller must not delete what it gets.
    static QAccessibleInterface* of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    // The menu's items as the reader finds them: through the menu.
    static QAccessibleInterface* item(QMenu* menu, QAction* action) {
        // An item's child index equals its action's index in the menu, so the action must belong
        // to that very menu; otherwise indexOf() gives -1.
        QAccessibleInterface* m = of(menu);
        return m->child(int(menu->actions().indexOf(action)));
    }
};

TEST_F(MenuAccessibilityTest, OpenedByKeyTheMenuStartsOnItsFirstItem) {
    struct Case {
        const char* how;
        std::function<void()> open;
        bool byKey;
    };
    // The same menu is opened in five ways. Those that use the keyboard should land on the first
    // item, those that use the mouse on none.
    const Case cases[] = {
        {"Shift+F10", [this] { press(Qt::Key_F10, Qt::ShiftModifier); }, true},
        {"Menu key", [this] { press(Qt::Key_Menu); }, true},
        {"Space on Επιλογές",
         [this] {
             window->optb->setFocus();
             press(Qt::Key_Space);
         },
         true},
        {"click on Επιλογές", [this] { QTest::mouseClick(window->optb, Qt::LeftButton); }, false},
        {"right click on the table",
         [this] { QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(20, 400)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.open();
        ASSERT_TRUE(window->PopMenu1->isVisible());
        // Gives queued events time to run, so that the active item is read after it has settled.
        QTest::qWait(20);
        EXPECT_EQ(window->PopMenu1->activeAction(), c.byKey ? window->trapm1 : nullptr);
        if (c.byKey) {
            EXPECT_TRUE(item(window->PopMenu1, window->trapm1)->state().focused);
        }
        // The next case needs a closed menu, or its visibility check would pass without its own
        // opening.
        window->PopMenu1->close();
    }
}

TEST_F(MenuAccessibilityTest, SubmenusSaySoAndOrdinaryItemsDoNot) {
    QMenu* menu = window->PopMenu1;
    for (QAction* action : menu->actions()) {
        QAccessibleInterface* a = item(menu, action);
        ASSERT_TRUE(a) << action->text().toStdString();
        SCOPED_TRACE(a->text(QAccessible::Name).toStdString());
        EXPECT_EQ(a->role(), QAccessible::MenuItem);
        EXPECT_EQ(a->parent()->object(), menu);
        EXPECT_EQ(of(menu)->indexOfChild(a), menu->actions().indexOf(action));
        // The chain goes through the item: the menu holds the item, the item holds the submenu as
        // its single child, and the submenu names the item's action, not the outer menu, as its
        // parent.
        if (action->menu()) {
            EXPECT_EQ(a->text(QAccessible::Description), QString::fromUtf8(kSubmenuWord));
            ASSERT_EQ(a->childCount(), 1);
            EXPECT_EQ(a->child(0)->object(), action->menu());
            EXPECT_EQ(a->indexOfChild(a->child(0)), 0);
            EXPECT_EQ(of(action->menu())->parent()->object(), action);
        } else if (action->shortcut().isEmpty()) {
            EXPECT_TRUE(a->text(QAccessible::Description).isEmpty());
        }
    }
    QAccessibleInterface* limits = item(menu, window->N1->menuAction());
    EXPECT_EQ(limits->text(QAccessible::Name), QStringLiteral("Όριο παιχνιδιού"));

    // Its press opens the submenu, as a reader's "activate" does.
    press(Qt::Key_Menu);
    ASSERT_TRUE(menu->isVisible());
    limits->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_EQ(menu->activeAction(), window->N1->menuAction());
    // The submenu need not be open as soon as the action returns, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->N1->isVisible(); }));
    EXPECT_TRUE(limits->state().focused);
    menu->close();
}

// The key is reported as accelerator and description, while the name stays the bare word.
TEST_F(MenuAccessibilityTest, TheHintsKeyIsItsAcceleratorNotPartOfItsName) {
    QAccessibleInterface* hint = item(window->PopMenu1, window->opponent->hintAction);
    EXPECT_EQ(hint->text(QAccessible::Name), QStringLiteral("Συμβουλή"));
    EXPECT_EQ(hint->text(QAccessible::Accelerator), QStringLiteral("H"));
    EXPECT_EQ(hint->text(QAccessible::Description), QStringLiteral("πλήκτρο H"));

    // Pressed as a reader presses it, it asks for the hint like a click.
    startGameByKeys();
    // Few playouts keep the search short. They are set before the hint is requested, because that
    // starts the search.
    window->opponent->settings.playouts = 50;
    press(Qt::Key_Menu);
    ASSERT_TRUE(window->PopMenu1->isVisible());
    ASSERT_EQ(hint->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    hint->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(window->PopMenu1->isVisible());
    EXPECT_TRUE(window->opponent->searching());
    // The search runs on after the press returns, so the test waits for its end, up to 20 seconds,
    // rather than finish in the middle of it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->opponent->searching(); }, 20000));
}

// The movements item is read with whether it is on, and says so again
// once it is changed from the keyboard.
TEST_F(MenuAccessibilityTest, TheMotionItemIsReadCheckedOrNot) {
    QMenu* menu = window->PopMenu1;
    QAction* motion = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Κίνηση καρτών")) motion = action;
    // The loops below press Down until this item is active, so they would never end on it if it
    // had not been found.
    ASSERT_TRUE(motion);
    press(Qt::Key_Menu);
    ASSERT_TRUE(menu->isVisible());
    while (menu->activeAction() != motion)
        QTest::keyClick(menu, Qt::Key_Down);
    QAccessibleInterface* read = item(menu, motion);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Κίνηση καρτών"));
    EXPECT_TRUE(read->state().focused);
    EXPECT_TRUE(read->state().checkable);
    EXPECT_TRUE(read->state().checked);
    // Return switches the item off and closes the menu, which is why it is opened again to read
    // the new state.
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(window->motionSwitch().chosen());
    press(Qt::Key_Menu);
    while (menu->activeAction() != motion)
        QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_FALSE(item(menu, motion)->state().checked);
    menu->close();
}

TEST_F(MenuAccessibilityTest, AChosenLimitIsConfirmedARefusedOneIsNot) {
    press(Qt::Key_Menu);
    QTest::keyClick(window->PopMenu1, Qt::Key_Down);
    QTest::keyClick(window->PopMenu1, Qt::Key_Down);
    QTest::keyClick(window->PopMenu1, Qt::Key_Right);
    ASSERT_TRUE(window->N1->isVisible());
    // The submenu opens on 50, so two steps down pass 100 and stop on 150.
    QTest::keyClick(window->N1, Qt::Key_Down);
    QTest::keyClick(window->N1, Qt::Key_Down);
    QTest::keyClick(window->N1, Qt::Key_Return); // 150
    EXPECT_EQ(t().GameLimit, 150);
    EXPECT_EQ(window->announcer().last(), QStringLiteral("Όριο παιχνιδιού: 150."));

    startGameByKeys();
    // A score of 60 has passed 50 but not 150, so the lower limit is refused, the old one stays,
    // and a message box appears in place of the spoken confirmation.
    t().PlayerScore = 60;
    window->limitClick(50);
    EXPECT_EQ(t().GameLimit, 150);
    EXPECT_NE(window->announcer().last(), QStringLiteral("Όριο παιχνιδιού: 50."));
    EXPECT_TRUE(prompts.shown.back().text.startsWith(QStringLiteral("Δεν γίνεται")));
}

// Every name a reader can meet in the window, its menus and its dialogs.
void collectNames(QAccessibleInterface* node, QStringList& names, int depth = 0) {
    // A child may be null, and the depth limit keeps the walk finite even if nodes should lead
    // back to each other.
    if (!node || depth > 12) return;
    names << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i)
        collectNames(node->child(i), names, depth + 1);
}

TEST_F(MenuAccessibilityTest, NoNameCarriesATabOrALineBreak) {
    startGameByKeys();
    // Builds the dialogs without opening them, so that they can be found as children of the window
    // below.
    window->createDialogs();
    QStringList names;
    collectNames(of(window.get()), names);
    // The submenu can also be reached through its item in the first menu. Names collected twice do
    // no harm to the check.
    for (QMenu* menu : {window->PopMenu1, window->N1})
        collectNames(of(menu), names);
    for (QDialog* dialog : window->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        collectNames(of(dialog), names);
    // Guards against a walk that reached almost nothing, in which case the loop below would pass
    // without proving much.
    ASSERT_GT(names.size(), 60);
    // Tabs and ordinary line breaks are control characters; the Unicode line and paragraph
    // separators have categories of their own and are tested separately.
    for (const QString& name : names)
        for (QChar c : name)
            EXPECT_FALSE(c.category() == QChar::Other_Control ||
                         c.category() == QChar::Separator_Line ||
                         c.category() == QChar::Separator_Paragraph)
                << name.toStdString();
}

} // namespace
