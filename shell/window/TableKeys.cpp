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

TableKeys::TableKeys(QWidget& window, const TableControls& controls, OpponentChoice& opponent,
                     QAction& motionItem)
    : QObject(&window) {
    using K = KeyCommand;
    const std::pair<QAction*, K> items[] = {
        {controls.trapm1, K::Backs},
        {controls.N501, K::Limit50},
        {controls.N1001, K::Limit100},
        {controls.N1501, K::Limit150},
        {controls.N2001, K::Limit200},
        {controls.statm2, K::Statistics},
        {controls.colorm, K::Colour},
        {&motionItem, K::Motion},
        {controls.npek, K::NewPlayer},
        {opponent.opponentNormal, K::OpponentNormal},
        {opponent.opponentStrong, K::OpponentStrong},
        {opponent.hintAction, K::Hint},
    };
    for (auto [action, command] : items) {
        const KeyRow& row = keyRow(command);
        // Shown beside the item. A popup menu's shortcut is live only while
        // the menu is open; on the table the window's own shortcut acts.
        action->setShortcut(row.key);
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
        {controls.Button1, K::StartOrEnd, {}}, {controls.optb, K::Menu, {}},
        {controls.Buthelp, K::Help, {}},       {controls.Butab, K::About, {}},
        {controls.exitb, K::Leave, {}},        {controls.passb, K::Down, K::Press},
    };
    for (const ButtonKeys& keys : buttons) {
        QPushButton* button = keys.button;
        button->setToolTip(keys.then ? keyTooltip({keys.key, *keys.then}) : keyTooltip({keys.key}));
        const KeyRow& row = keyRow(keys.key);
        if (keys.then || !row.bound) continue;
        auto* shortcut = new QShortcut(row.key, &window);
        shortcut->setAutoRepeat(false);
        // Only a button that stands on the table.
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled()) button->click();
        });
    }
}
