#include "CardFrame.h"

#include "CardTypes.h"

#include <QPainter>
#include <QPen>

namespace {
// The face deck's cards: a rectangle of 70 by 95 drawn half a unit in, with
// corners of radius 3, and a line of one unit.
constexpr qreal kCornerRadius = 3.0;
} // namespace

int frameUnit(QSize card) {
    return qMax(1,
                qRound(qMin(qreal(card.width()) / kCardWidth, qreal(card.height()) / kCardHeight)));
}

QPainterPath cardOutline(QSize card, int unit) {
    const qreal half = unit / 2.0;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(half, half, card.width() - unit, card.height() - unit),
                           kCornerRadius * unit, kCornerRadius * unit);
    return outline;
}

void paintCardFrame(QPainter& painter, QSize card, int unit) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, unit));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cardOutline(card, unit));
    painter.restore();
}

std::array<QRect, 4> recentBand(QSize card, int u) {
    const int w = card.width(), h = card.height();
    const int band = qMax(3 * u, qRound(w * 0.06));
    const int indexW = qRound(w * 0.24), indexH = qRound(h * 0.3);
    return {
        QRect(QPoint(indexW, u), QPoint(w - u - 1, u + band - 1)),         // top
        QRect(QPoint(w - u - band, u), QPoint(w - u - 1, h - indexH - 1)), // right
        QRect(QPoint(u, h - u - band), QPoint(w - indexW - 1, h - u - 1)), // bottom
        QRect(QPoint(u, indexH), QPoint(u + band - 1, h - u - 1)),         // left
    };
}
