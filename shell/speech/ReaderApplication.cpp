#include "speech/ReaderApplication.h"

#include <QEvent>
#include <QWidget>

bool ReaderApplication::notify(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::Hide:
        if (receiver->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(receiver);
            if (widget->isWindow() && widget->parentWidget() &&
                !(widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip) &&
                applicationState() == Qt::ApplicationActive)
                returningTo_ = widget->parentWidget()->window();
        }
        break;
    case QEvent::ApplicationDeactivate:
        returningTo_.clear();
        break;
    case QEvent::WindowActivate:
        if (event->spontaneous() && receiver->isWidgetType()) {
            const bool returning = receiver == returningTo_.data();
            returningTo_.clear();
            // Qt's bridge to the accessibility bus tells only the window
            // system's own activations; the widgets see the same event.
            if (returning) {
                QEvent comingBack(QEvent::WindowActivate);
                return QApplication::notify(receiver, &comingBack);
            }
        }
        break;
    default:
        break;
    }
    return QApplication::notify(receiver, event);
}
