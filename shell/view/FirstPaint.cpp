#include "view/FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstPaint::FirstPaint(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
}

void FirstPaint::then(std::function<void()> work) {
    waiting_.push_back(std::move(work));
    if (painted_ && waiting_.size() == 1) QTimer::singleShot(0, this, &FirstPaint::runWaiting);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        window_.removeEventFilter(this);
        // Seen before it is handled: the zero timer comes once the picture
        // is painted and on its way to the screen.
        QTimer::singleShot(0, this, &FirstPaint::runWaiting);
    }
    return false;
}

void FirstPaint::runWaiting() {
    // Work may add work.
    while (!waiting_.empty()) {
        std::vector<std::function<void()>> now;
        now.swap(waiting_);
        for (const std::function<void()>& work : now)
            work();
    }
}
