/*
 * Joins the rows of the key table to the widgets, all in the constructor: first the menu items,
 * then the buttons. Both loops show the key and, where the row is bound, give the window a
 * shortcut that triggers the item or clicks the button. The object must live on after that, since
 * the button shortcuts send pressedByKey through it.
 */
#include "window/TableKeys.h"

#include "common/TableControls.h"
#include "keys/KeyTable.h"
#include "window/OpponentChoice.h"

#include <QAction>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>
#include <optional>
#include <utility>

TableKeys::TableKeys(QWidget& window, const TableMenu& menu, const TableButtons& table,
                     OpponentChoice& opponent, QAction& motionItem)
    : QObject(&window) {
    using K = KeyCommand;
    const std::pair<QAction*, K> items[] = {
        {menu.trapm1, K::Backs},
        {menu.N501, K::Limit50},
        {menu.N1001, K::Limit100},
        {menu.N1501, K::Limit150},
        {menu.N2001, K::Limit200},
        {menu.statm2, K::Statistics},
        {menu.colorm, K::Colour},
        {&motionItem, K::Motion},
        {menu.npek, K::NewPlayer},
        {opponent.opponentNormal, K::OpponentNormal},
        {opponent.opponentStrong, K::OpponentStrong},
        {opponent.hintAction, K::Hint},
    };
    for (auto [action, command] : items) {
        const KeyRow& row = keyRow(command);
        // Shown beside the item. A popup menu's shortcut is live only while
        // the menu is open; on the table the window's own shortcut acts.
        action->setShortcut(row.key);
        // An unbound key is shown only; a window shortcut would take it from the handler that
        // reads it.
        if (!row.bound) continue;
        auto* shortcut = new QShortcut(row.key, &window);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
    }

    struct ButtonKeys {
        QPushButton* button;
        K key;
        std::optional<K> then; // pressed with a second key after the first
    };
    const ButtonKeys buttons[] = {
        {table.Button1, K::StartOrEnd, {}}, {table.optb, K::Menu, {}},
        {table.Buthelp, K::Help, {}},       {table.Butab, K::About, {}},
        {table.exitb, K::Leave, {}},        {table.passb, K::Down, K::Press},
    };
    for (const ButtonKeys& keys : buttons) {
        QPushButton* button = keys.button;
        button->setToolTip(keys.then ? keyTooltip({keys.key, *keys.then}) : keyTooltip({keys.key}));
        const KeyRow& row = keyRow(keys.key);
        // The pass takes two keys in turn, so its tooltip names both and no single shortcut can
        // stand for it.
        if (keys.then || !row.bound) continue;
        auto* shortcut = new QShortcut(row.key, &window);
        // Held down, the start key would otherwise start a game and at once ask to end it.
        shortcut->setAutoRepeat(false);
        // Only a button that stands on the table.
        connect(shortcut, &QShortcut::activated, button, [this, button] {
            // click() ignores a disabled button but not a hidden one, and the signal would go out
            // for both.
            if (!button->isVisible() || !button->isEnabled()) return;
            emit pressedByKey(button);
            button->click();
        });
    }
}
