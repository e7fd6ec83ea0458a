#include "speech/ReaderApplication.h"

#include <QEvent>
#include <QWidget>
#include <utility>

namespace {

constexpr const char* kByFocusOnly = "announcedByFocusOnly";

bool isDialogWindow(const QObject* receiver) {
    if (!receiver->isWidgetType()) return false;
    const auto* widget = static_cast<const QWidget*>(receiver);
    return widget->isWindow() && widget->parentWidget() && widget->windowType() != Qt::Popup &&
           widget->windowType() != Qt::ToolTip;
}

} // namespace

void announceByFocusOnly(QWidget& window) {
    window.setProperty(kByFocusOnly, true);
}

bool ReaderApplication::notify(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::Hide:
        // The keyboard goes back to a window of ours; from another program
        // it would come with the program's activation.
        if (isDialogWindow(receiver) && applicationState() == Qt::ApplicationActive)
            dialogClosed_ = true;
        break;
    case QEvent::Show:
        // A window coming up is announced as itself.
        if (isDialogWindow(receiver)) dialogClosed_ = false;
        break;
    case QEvent::ApplicationDeactivate:
        dialogClosed_ = false;
        break;
    case QEvent::WindowActivate:
        if (event->spontaneous() && receiver->isWidgetType()) {
            const bool quiet =
                std::exchange(dialogClosed_, false) || receiver->property(kByFocusOnly).toBool();
            // Qt's bridge to the accessibility bus tells only the window
            // system's own activations; the widgets see the same event.
            if (quiet) {
                QEvent unannounced(QEvent::WindowActivate);
                return QApplication::notify(receiver, &unannounced);
            }
        }
        break;
    default:
        break;
    }
    return QApplication::notify(receiver, event);
}
