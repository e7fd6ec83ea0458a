#include "CardFrame.h"

#include "CardTypes.h"

#include <QPainter>
#include <QPen>
#include <QTransform>
#include <cmath>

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

namespace {

// A corner of the card: the square the round lies in, the part of it inside
// the outline, and the round itself, to be drawn as the frame.
struct Corner {
    QRect box;
    QPainterPath inside;
    QPainterPath round;
};

// The top left corner made once and turned to each other corner: the
// round begins this far from each corner, and the soft edge of the
// straight lines no nearer, so that outside these squares the outline is
// straight lines on whole pixels.
std::array<Corner, 4> cornersOf(QSize card, int unit) {
    const qreal o = unit / 2.0, radius = kCornerRadius * unit;
    const int r = int(std::ceil(o + radius + o));
    QPainterPath round;
    round.moveTo(o, r);
    round.lineTo(o, o + radius);
    round.arcTo(QRectF(o, o, 2 * radius, 2 * radius), 180, -90);
    round.lineTo(r, o);
    QPainterPath inside = round;
    inside.lineTo(r, r);
    inside.closeSubpath();
    const int w = card.width(), h = card.height();
    std::array<Corner, 4> corners;
    const std::array<QTransform, 4> turns = {QTransform(), QTransform(-1, 0, 0, 1, w, 0),
                                             QTransform(1, 0, 0, -1, 0, h),
                                             QTransform(-1, 0, 0, -1, w, h)};
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = {turns[i].mapRect(QRect(0, 0, r, r)), turns[i].map(inside),
                      turns[i].map(round)};
    return corners;
}

// Whether the card's pixels fall on whole pixels of the device: not on a
// screen of ratio 1.5, nor while the card turns. Drawn in parts, a card on
// part pixels would show seams where the parts meet.
bool onWholePixels(const QPainter& painter) {
    const QTransform t = painter.deviceTransform();
    const auto whole = [](qreal v) { return qFuzzyCompare(v + 1, std::round(v) + 1); };
    return t.type() <= QTransform::TxScale && whole(t.m11()) && whole(t.m22()) && whole(t.dx()) &&
           whole(t.dy());
}

} // namespace

void paintInsideOutline(QPainter& painter, QSize card, int unit,
                        const std::function<void()>& paint) {
    painter.save();
    if (!onWholePixels(painter)) {
        painter.setClipPath(cardOutline(card, unit));
        paint();
        painter.restore();
        return;
    }
    const std::array<Corner, 4> corners = cornersOf(card, unit);
    const int r = corners[0].box.width(), w = card.width(), h = card.height();
    // Three rectangles, each of which a painter draws through at full speed.
    for (const QRect& part :
         {QRect(r, 0, w - 2 * r, r), QRect(0, r, w, h - 2 * r), QRect(r, h - r, w - 2 * r, r)}) {
        painter.setClipRect(part);
        paint();
    }
    for (const Corner& corner : corners) {
        painter.setClipPath(corner.inside);
        paint();
    }
    painter.restore();
}

void paintCardFrame(QPainter& painter, QSize card, int unit) {
    // The straight lines lie on whole pixels, as a soft line of one unit
    // there would; only the corners are drawn soft. On part pixels the lines
    // keep to whole ones all the same, so that touching cards join in black.
    const std::array<Corner, 4> corners = cornersOf(card, unit);
    const int r = corners[0].box.width(), w = card.width(), h = card.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(r, 0, w - 2 * r, unit, Qt::black);
    painter.fillRect(r, h - unit, w - 2 * r, unit, Qt::black);
    painter.fillRect(0, r, unit, h - 2 * r, Qt::black);
    painter.fillRect(w - unit, r, unit, h - 2 * r, Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, unit, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    for (const Corner& corner : corners)
        painter.drawPath(corner.round);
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
