#pragma once
// Menus a screen reader can follow: a menu opened from the keyboard starts
// on its first item, so that the reader has an item to say at once; an
// item that opens a submenu says so, and one with a key says the key.
#include <QObject>

class QMenu;

// The word a screen reader says after the name of an item that opens a
// submenu.
inline constexpr const char* kSubmenuWord = "υπομενού";
// The word before the key shown beside an item: "πλήκτρο H".
inline constexpr const char* kKeyWord = "πλήκτρο";

class MenuAccessibility : public QObject {
    Q_OBJECT
public:
    // Watches the keyboard and the mouse of the whole program, to tell how
    // a menu was opened; lives as long as the menu.
    explicit MenuAccessibility(QMenu& menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyLast_ = false; // the last input was a key, not the mouse
};
