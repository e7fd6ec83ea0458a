#pragma once
// Where the keyboard's keys go. A key typed anywhere on the table, on a card
// or on a button, is the window's key press (the cheat's letters, Escape),
// as on the system this game comes from; F1 is help, H the hint, T and X
// speak the table and the person's row; and keyboard play takes the arrows,
// Enter and Tab on the table and its buttons.
#include <QObject>

class Announcer;
class KeyboardPlay;
class QKeyEvent;
class QPushButton;

// What keys ask of the game.
class KeyCommands {
public:
    virtual void FormKeyPress(char32_t key) = 0;
    virtual void ButhelpClick() = 0;
    virtual void hint() = 0;

protected:
    ~KeyCommands() = default;
};

class KeyRouting : public QObject {
    Q_OBJECT
public:
    KeyRouting(KeyboardPlay& keyboard, Announcer& announcer, KeyCommands& commands,
               QObject* parent);

    // Keys typed while a button has the focus belong to the table too.
    void watch(QPushButton& button);
    // A key pressed on the table or on one of its cards; false when the
    // window should pass it on.
    bool keyPress(const QKeyEvent& event);
    // Tab and Shift+Tab: true when keyboard play moved the focus.
    bool focusNextPrevChild(bool next);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool forwardKey(const QKeyEvent& event); // false when the key types nothing

    KeyboardPlay& keyboard_;
    Announcer& announcer_;
    KeyCommands& commands_;
};
