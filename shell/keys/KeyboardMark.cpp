#include "keys/KeyboardMark.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

KeyboardMark::KeyboardMark(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void KeyboardMark::frame(QWidget* target, qreal scale) {
    band_ = std::max(1, qRound(kBand * scale));
    if (target_ != target) {
        if (target_) target_->removeEventFilter(this);
        target_ = target;
        target->installEventFilter(this);
    }
    surround();
    raise();
    show();
}

void KeyboardMark::surround() {
    const int margin = 2 * band_;
    const QRect around = target_->geometry().adjusted(-margin, -margin, margin, margin);
    if (geometry() != around) setGeometry(around);
    // Only the frame is painted; the card inside stays visible through the
    // mark, which lies over whatever overlaps the card.
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(margin, margin, -margin, -margin))));
}

bool KeyboardMark::eventFilter(QObject* watched, QEvent* event) {
    // A card takes its picture's size at its first paint, which may come
    // after it was framed; the frame follows.
    if (watched == target_ && !isHidden() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        surround();
    return QWidget::eventFilter(watched, event);
}

void KeyboardMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, Qt::black);
    painter.fillRect(outer.adjusted(band_, band_, -band_, -band_), QColor(255, 221, 0));
}
