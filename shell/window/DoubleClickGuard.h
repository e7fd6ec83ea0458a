#pragma once
// A double-click whose first click closes a window (a chooser's card, a
// message box's button) must not click whatever lies under the mouse in the
// window behind: the second half of a double-click that began in another
// window (its press or, as Qt's X11 platform sends it, its double-click
// event alone) is dropped, with what follows of it up to its release.
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

class DoubleClickGuard : public QObject {
    Q_OBJECT
public:
    // Watches every mouse event of the application while it lives.
    explicit DoubleClickGuard(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Press {
        QPointer<QWidget> window; // null again once that window is gone
        bool recorded = false;
        ulong timestamp = 0;
        QPoint globalPos;
        Qt::MouseButton button = Qt::NoButton;
    };
    Press last_;
    // The window whose presses are being dropped until that button is released.
    QPointer<QWidget> dropping_;
    Qt::MouseButton droppedButton_ = Qt::NoButton;
};
