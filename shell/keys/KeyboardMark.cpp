#include "keys/KeyboardMark.h"

#include <QPainter>

KeyboardMark::KeyboardMark(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void KeyboardMark::frame(const QWidget* target) {
    const int margin = 2 * kBand;
    const QRect around = target->geometry().adjusted(-margin, -margin, margin, margin);
    if (geometry() != around) setGeometry(around);
    // Only the frame is painted; the card inside stays visible through the
    // mark, which lies over whatever overlaps the card.
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(margin, margin, -margin, -margin))));
    raise();
    show();
}

void KeyboardMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, Qt::black);
    painter.fillRect(outer.adjusted(kBand, kBand, -kBand, -kBand), QColor(255, 221, 0));
}
