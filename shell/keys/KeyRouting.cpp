#include "keys/KeyRouting.h"

#include "keys/KeyboardPlay.h"
#include "speech/Announcer.h"

#include <QKeyEvent>
#include <QPushButton>

KeyRouting::KeyRouting(KeyboardPlay& keyboard, Announcer& announcer, KeyCommands& commands,
                       QObject* parent)
    : QObject(parent), keyboard_(keyboard), announcer_(announcer), commands_(commands) {}

void KeyRouting::watch(QPushButton& button) {
    button.installEventFilter(this);
}

bool KeyRouting::forwardKey(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape) {
        commands_.FormKeyPress(27);
        return true;
    }
    const bool plain = !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (event.key() == Qt::Key_F1 && plain) {
        commands_.ButhelpClick();
        return true;
    }
    // H (Η on a Greek layout) asks for the hint and still types its letter.
    if (plain && (event.key() == Qt::Key_H || event.key() == 0x0397)) commands_.hint();
    // T (Τ) speaks the table; it is not in the cheat's letters.
    if (plain && (event.key() == Qt::Key_T || event.key() == 0x03A4)) announcer_.sayTable();
    // X (Χ, of "χέρι") speaks the person's row, the cards that fit first;
    // the mark and the focus stay where they are.
    if (plain && (event.key() == Qt::Key_X || event.key() == 0x03A7)) announcer_.sayHand();
    const QString text = event.text();
    if (text.isEmpty()) return false;
    for (char32_t key : text.toUcs4())
        commands_.FormKeyPress(key);
    return true;
}

bool KeyRouting::keyPress(const QKeyEvent& event) {
    // Keys pressed on a card of the table arrive here too.
    const bool typed = forwardKey(event);
    return keyboard_.tableKey(event) || typed;
}

bool KeyRouting::focusNextPrevChild(bool next) {
    return keyboard_.moveFocus(next);
}

bool KeyRouting::eventFilter(QObject* watched, QEvent* event) {
    // Tab moves the focus and Enter presses the button, without reaching
    // the table; Space both reaches the table and presses the button.
    if (event->type() == QEvent::KeyPress && qobject_cast<QPushButton*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (keyboard_.buttonKey(static_cast<QPushButton*>(watched), *key)) return true;
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Enter:
        case Qt::Key_Return:
            return false;
        case Qt::Key_Space:
            forwardKey(*key);
            return false;
        default:
            return forwardKey(*key);
        }
    }
    return QObject::eventFilter(watched, event);
}
