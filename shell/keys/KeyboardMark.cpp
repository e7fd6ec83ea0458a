/*
 * Keeps a two-colour frame around a target widget, with the middle masked out. An event filter on
 * the target runs surround() again at a move or resize, so the frame follows without the owner's
 * help.
 */
#include "keys/KeyboardMark.h"

#include <QEvent>
#include <QPainter>

KeyboardMark::KeyboardMark(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void KeyboardMark::frame(QWidget* target) {
    if (target_ != target) {
        // A target destroyed meanwhile has left the QPointer null, so no filter is left to remove.
        if (target_) target_->removeEventFilter(this);
        target_ = target;
        target->installEventFilter(this);
    }
    surround();
    raise();
    show();
}

bool KeyboardMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        surround();
    return false;
}

void KeyboardMark::surround() {
    // With kBand 3 the margin is 6: a target at (10, 10), 80 by 100, gets a mark at (4, 4), 92 by
    // 112. These are parent coordinates, hence the need for a common parent.
    const int margin = 2 * kBand;
    const QRect around = target_->geometry().adjusted(-margin, -margin, margin, margin);
    if (geometry() != around) setGeometry(around);
    // Only the frame is painted; the card inside stays visible through the
    // mark, which lies over whatever overlaps the card.
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(margin, margin, -margin, -margin))));
}

void KeyboardMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, Qt::black);
    painter.fillRect(outer.adjusted(kBand, kBand, -kBand, -kBand), QColor(255, 221, 0));
}
