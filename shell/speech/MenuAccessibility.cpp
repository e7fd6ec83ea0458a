/*
 * Gives menu items a fuller voice for screen readers and puts the highlight on an item when a menu
 * is opened by key. A factory handed to Qt answers its queries for actions with a SpokenMenuItem,
 * which keeps no state but the action and reads everything else from it and its menu at each call.
 * Apart from that, an event filter on the whole application remembers whether a key or the mouse
 * came last, and uses this when a menu is shown.
 */
#include "speech/MenuAccessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

// An action may be attached to several objects; the first menu among them counts as its owner, and
// null means that no menu holds it.
QMenu* menuHolding(const QAction& action) {
    for (QObject* holder : action.associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder)) return menu;
    return nullptr;
}

// What Qt says of any menu item, and what it leaves out: that an item opens
// a submenu (Qt has no word for it, and the role of a menu, which Orca
// names, is not one Qt can give), and the key shown beside an item (Qt
// tells it in no way Orca reads from a menu).
class SpokenMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The action is held by a guarded pointer, because a reader may keep asking after the action
    // is destroyed. The methods therefore test action_ or owner() before use, and isValid() turns
    // false once the action is gone or has left its menus.
    explicit SpokenMenuItem(QAction* action) : action_(action) {}

    bool isValid() const override { return action_ && owner(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override {
        QMenu* menu = owner();
        return menu ? menu->windowHandle() : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* submenu = child(0);
        return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner());
    }
    // The submenu is the one possible child, at index 0. childCount() is 0 for a dead action, so
    // action_ is not dereferenced then.
    QAccessibleInterface* child(int index) const override {
        return index == 0 && childCount() ? QAccessible::queryAccessibleInterface(action_->menu())
                                          : nullptr;
    }
    int childCount() const override { return isValid() && action_->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && childCount() && child->object() == action_->menu() ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override {
        if (!action_) return {};
        switch (t) {
        case QAccessible::Name:
            // Takes out the mnemonic mark, which would otherwise be part of the name: "&Open" is
            // given as "Open".
            return QString(action_->text()).remove(QLatin1Char('&'));
        case QAccessible::Description:
            // An item with a submenu is described as such even when it also has a shortcut; the
            // key is told only for the others.
            if (action_->menu()) return QString::fromUtf8(kSubmenuWord);
            if (!action_->shortcut().isEmpty())
                return QString::fromUtf8(kKeyWord) + QLatin1Char(' ') +
                       action_->shortcut().toString(QKeySequence::NativeText);
            return {};
        case QAccessible::Accelerator:
            return action_->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QMenu* menu = owner();
        if (!menu) return {};
        // actionGeometry is relative to the menu, while accessibility works in screen coordinates,
        // hence the shift by the menu's global origin.
        return menu->actionGeometry(action_).translated(menu->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        QMenu* menu = owner();
        if (!menu || !action_) return s;
        s.invisible = !menu->isVisible() || !action_->isVisible();
        s.focusable = true;
        // The keyboard focus does not rest on an action, so the highlighted item of the menu is
        // reported as the focused one.
        s.focused = menu->activeAction() == action_;
        s.disabled = !action_->isEnabled();
        s.hasPopup = action_->menu() != nullptr;
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast is needed before the pointer becomes void*: the action interface is the second
        // base and lies at another address than the object's first.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        if (!action_) return {};
        // Exactly one action is offered, and doAction accepts the same pairing: press for a plain
        // item, show menu for one with a submenu.
        return {action_->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        QMenu* menu = owner();
        // Requests for a disabled item, or for one whose menu is gone, are dropped without effect.
        if (!menu || !isValid() || !action_->isEnabled()) return;
        if (name == pressAction() && !action_->menu()) {
            action_->trigger();
            menu->hide();
        } else if (name == showMenuAction() && action_->menu()) {
            // Asking again while the submenu is open closes it, so the one action serves both
            // ways.
            if (action_->menu()->isVisible())
                action_->menu()->hide();
            else
                menu->setActiveAction(action_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QMenu* owner() const { return action_ ? menuHolding(*action_) : nullptr; }

    QPointer<QAction> action_;
};

// Only the items that have something to add; the rest stay Qt's own.
QAccessibleInterface* spokenMenuItems(const QString& className, QObject* object) {
    // A null answer leaves the object to other factories and to Qt's own handling, so each test
    // here narrows what is taken over. Qt's accessibility cache owns the object returned at the
    // end.
    if (className != QLatin1String("QAction")) return nullptr;
    auto* action = qobject_cast<QAction*>(object);
    if (!action || action->isSeparator() || !menuHolding(*action)) return nullptr;
    if (!action->menu() && action->shortcut().isEmpty()) return nullptr;
    return new SpokenMenuItem(action);
}

// Skips separators and items that are hidden or disabled; a menu with none left gives null, and
// then no item is highlighted.
QAction* firstItem(const QMenu& menu) {
    for (QAction* action : menu.actions())
        if (!action->isSeparator() && action->isVisible() && action->isEnabled()) return action;
    return nullptr;
}

} // namespace

MenuAccessibility::MenuAccessibility(QMenu& menu) : QObject(&menu) {
    QAccessible::installFactory(spokenMenuItems); // once: Qt ignores a second time
    // Needs the application object to exist already. Filtering there, and not on the menu, shows
    // the input that opens a menu, which goes to some other object first.
    QCoreApplication::instance()->installEventFilter(this);
}

bool MenuAccessibility::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        // The key press arrives before the Show event it causes, so the flag is up to date when
        // the menu appears.
        keyLast_ = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        keyLast_ = false;
        break;
    case QEvent::Show:
        // Holds for whichever menu is shown, submenus included, not just the one given to the
        // constructor.
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && keyLast_) {
            // Once the menu is on screen, so that the reader hears the
            // focus move onto the item.
            QTimer::singleShot(0, menu, [menu] {
                // Checked again because the menu may have closed, or an item been highlighted,
                // before the timer fired. With the menu as the timer's context, the call is
                // dropped if the menu is destroyed first.
                if (menu->isVisible() && !menu->activeAction())
                    menu->setActiveAction(firstItem(*menu));
            });
        }
        break;
    default:
        break;
    }
    // Events are only watched; returning false lets them go on to their receiver.
    return false;
}
