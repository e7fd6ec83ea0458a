#include "speech/QuietFocus.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

constexpr const char* kQuiet = "focusTakenQuietly";
constexpr const char* kQuietOnce = "focusTakenQuietlyOnce";

void filterEvent(QAccessibleEvent* event);

// Installs the filter at the first call; a handler that was there before it
// keeps its turn after it.
QAccessible::UpdateHandler earlierHandler() {
    static const QAccessible::UpdateHandler earlier =
        QAccessible::installUpdateHandler(&filterEvent);
    return earlier;
}

void pass(QAccessibleEvent* event) {
    if (QAccessible::UpdateHandler earlier = earlierHandler()) {
        earlier(event);
        return;
    }
    // Qt's own bridge runs when no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&filterEvent);
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Qt before 6.8 sends the object itself, not its new text, with a change of
// name or description, and Orca 43 takes that for the words to say about
// the focused object and fails ("Αρχή" becoming "Τέλος" under the focus).
// Such a change of the focused object waits until the focus has moved on:
// the reader read the object when the focus came to it, and hears of the
// change before the focus comes back.
constexpr const char* kHeldChanges = "heldAccessibleChanges";

bool holdFocusedRename(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    QObject* object = event->object();
    if ((type != QAccessible::NameChanged && type != QAccessible::DescriptionChanged) || !object ||
        object != QApplication::focusWidget())
        return false;
    object->setProperty(kHeldChanges, object->property(kHeldChanges).toInt() |
                                          (1 << int(type == QAccessible::DescriptionChanged)));
    return true;
}

void sendHeld(QWidget* widget) {
    const int held = widget->property(kHeldChanges).toInt();
    if (held == 0) return;
    widget->setProperty(kHeldChanges, QVariant());
    for (QAccessible::Event type : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
        if (!(held & (1 << int(type == QAccessible::DescriptionChanged)))) continue;
        QAccessibleEvent event(widget, type);
        pass(&event);
    }
}

// Orca may still take the widget for the focused one for a while after the
// focus has left it (it skips focus events that a newer one follows): the
// change is told when the focus comes back, just before its focus event,
// or once the widget has been left for good.
void focusMoved(QWidget* left, QWidget* taken) {
    if (taken) sendHeld(taken);
    if (left && left->property(kHeldChanges).toInt() != 0)
        QTimer::singleShot(1500, left, [left] {
            if (left != QApplication::focusWidget()) sendHeld(left);
        });
}
#else
bool holdFocusedRename(QAccessibleEvent*) {
    return false;
}
void focusMoved(QWidget*, QWidget*) {}
#endif

// The object a screen reader was last told has the focus: where it stands,
// whatever has taken the focus since without a word.
QPointer<QObject>& focusTold() {
    static QPointer<QObject> told;
    return told;
}

void filterEvent(QAccessibleEvent* event) {
    QObject* object = event->object();
    if (event->type() == QAccessible::Focus && object) {
        if (object->property(kQuiet).toBool()) return;
        if (object->property(kQuietOnce).toBool()) {
            object->setProperty(kQuietOnce, QVariant());
            return;
        }
        focusTold() = object;
    }
    if (holdFocusedRename(event)) return;
    pass(event);
}

} // namespace

void filterAccessibilityEvents() {
    static const bool installed = [] {
        earlierHandler();
        QObject::connect(qApp, &QApplication::focusChanged, qApp, &focusMoved);
        return true;
    }();
    (void)installed;
}

void focusQuietly(QWidget* widget) {
    filterAccessibilityEvents();
    // Qt tells the focus while setFocus() runs, when the window is active;
    // a window that becomes active later tells it then, as it should.
    widget->setProperty(kQuiet, true);
    widget->setFocus(Qt::OtherFocusReason);
    widget->setProperty(kQuiet, QVariant());
}

void focusQuietlyOnReturn(QWidget* widget, bool quiet) {
    filterAccessibilityEvents();
    widget->setProperty(kQuietOnce, quiet ? QVariant(true) : QVariant());
}

void retireFocusTold() {
    if (!QAccessible::isActive()) return;
    QObject* told = focusTold().data();
    if (!told) return;
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(told))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

void tellFocus(QWidget* widget) {
    if (!widget->hasFocus() || !QAccessible::isActive()) return;
    QAccessibleEvent focus(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}
