#pragma once
// The keys of the key table put on the window: each options-menu item shows
// its key, each button's tooltip names its key, and the keys that no key
// handler reads are bound to the item or button they stand for, as if it
// were chosen or pressed.
#include <QObject>

class OpponentChoice;
class QAction;
class QPushButton;
class QWidget;
struct TableButtons;
struct TableMenu;

class TableKeys : public QObject {
    Q_OBJECT
public:
    TableKeys(QWidget& window, const TableMenu& menu, const TableButtons& buttons,
              OpponentChoice& opponent, QAction& motionItem);

signals:
    // A button's own key pressed it, just before its click.
    void pressedByKey(QPushButton* button);
};
