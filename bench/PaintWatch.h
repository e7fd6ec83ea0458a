#pragma once
// Shows a widget and returns once its first paint has been handled, so a
// benchmark measures up to the moment a person would see it.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

inline void showUntilPainted(QWidget& widget) {
    PaintWatch watch(widget);
    widget.show();
    while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The paint event is seen before it is handled; let it finish and flush.
    QCoreApplication::processEvents();
}
