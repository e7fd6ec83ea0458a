/*
 * Swallows the second half of a double-click whose two halves fall in different windows. A press
 * that goes through is kept in last_, and the next press or double-click event is measured against
 * it. On a match, dropping_ and droppedButton_ hold back that button's events in the new window up
 * to and including the release.
 */
#include "window/DoubleClickGuard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

DoubleClickGuard::DoubleClickGuard(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

bool DoubleClickGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    // The static_cast below holds for widgets alone; other objects can receive mouse events too.
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    QWidget* window = widget->window();

    if (dropping_ && window == dropping_ && mouse->button() == droppedButton_) {
        if (type == QEvent::MouseButtonRelease) dropping_ = nullptr;
        return true;
    }
    if (type == QEvent::MouseButtonDblClick) {
        // Qt's X11 platform sends no second press, only this event, to the
        // window now under the mouse: another one than the first click's.
        if (!last_.recorded || last_.window == window) return false;
        last_ = Press{};
        dropping_ = window;
        droppedButton_ = mouse->button();
        return true;
    }
    if (type != QEvent::MouseButtonPress) return false;

    const QPoint at = mouse->globalPosition().toPoint();
    const QStyleHints* hints = QGuiApplication::styleHints();
    // A deleted first window reads as null and so differs from this one; recorded tells that case
    // from no press at all. With an interval of 400 ms, a press 399 ms later still counts, one at
    // 400 does not.
    const bool secondOfDoubleClick =
        last_.recorded && last_.window != window && mouse->button() == last_.button &&
        mouse->timestamp() - last_.timestamp < ulong(hints->mouseDoubleClickInterval()) &&
        (at - last_.globalPos).manhattanLength() <= hints->mouseDoubleClickDistance();
    if (secondOfDoubleClick) {
        // A third press starts afresh, as Qt's own double-click does.
        last_ = Press{};
        dropping_ = window;
        droppedButton_ = mouse->button();
        return true;
    }
    last_ = Press{window, true, mouse->timestamp(), at, mouse->button()};
    return false;
}
