/*
 * Paints a dozen small playing cards, along two slanted strokes with one more under each foot,
 * into a pixmap filled with the table's colour. logoPicture first works out centres, angles and
 * suits, then hands the cards to drawCard in array order, so a later card covers an earlier one
 * where they overlap. LogoPicture keeps the finished pixmap between paint events and has it drawn
 * again when its colour, size or pixel ratio no longer matches.
 */
#include "view/Logo.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace {

// The sixteen-colour palette the picture keeps to, besides the table.
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);

enum class Pip { Spade, Heart, Diamond, Club };

QPainterPath pipPath(Pip pip, qreal size) {
    // Drawn in a size x size box centred on the origin.
    const qreal h = size / 2;
    QPainterPath path;
    switch (pip) {
    case Pip::Diamond:
        path.moveTo(0, -h);
        path.lineTo(h * 0.72, 0);
        path.lineTo(0, h);
        path.lineTo(-h * 0.72, 0);
        path.closeSubpath();
        break;
    case Pip::Heart:
        path.moveTo(0, h);
        path.cubicTo(-h * 1.1, h * 0.05, -h * 1.05, -h * 0.95, 0, -h * 0.45);
        path.cubicTo(h * 1.05, -h * 0.95, h * 1.1, h * 0.05, 0, h);
        break;
    case Pip::Spade:
        path.moveTo(0, -h);
        path.cubicTo(h * 1.1, -h * 0.15, h * 1.0, h * 0.75, 0, h * 0.25);
        path.cubicTo(-h * 1.0, h * 0.75, -h * 1.1, -h * 0.15, 0, -h);
        path.moveTo(0, h * 0.1);
        path.lineTo(h * 0.35, h);
        path.lineTo(-h * 0.35, h);
        path.closeSubpath();
        break;
    case Pip::Club: {
        const qreal r = h * 0.42;
        path.addEllipse(QPointF(0, -h * 0.5), r, r);
        path.addEllipse(QPointF(-h * 0.5, h * 0.1), r, r);
        path.addEllipse(QPointF(h * 0.5, h * 0.1), r, r);
        path.moveTo(0, -h * 0.1);
        path.lineTo(h * 0.3, h);
        path.lineTo(-h * 0.3, h);
        path.closeSubpath();
        // The top circle overlaps the two side ones: their centres are about 0.78h apart, while
        // two radii make 0.84h. Under the default odd-even rule those overlaps would be left as
        // holes.
        path.setFillRule(Qt::WindingFill);
        break;
    }
    }
    return path;
}

struct LaidCard {
    QPointF centre;
    qreal angle; // degrees, clockwise
    Pip pip;     // ignored for a card lying face down
    bool faceUp;
};

void drawCard(QPainter& p, const LaidCard& card, const QColor& shadow) {
    constexpr qreal w = 27, h = 38, radius = 3;
    p.save();
    p.translate(card.centre);
    p.rotate(card.angle);
    const QRectF body(-w / 2, -h / 2, w, h);

    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawRoundedRect(body.translated(1.5, 2), radius, radius);

    p.setPen(QPen(kBlack, 1));
    p.setBrush(kWhite);
    p.drawRoundedRect(body, radius, radius);

    if (!card.faceUp) {
        const QRectF inner = body.adjusted(3, 3, -3, -3);
        p.setPen(Qt::NoPen);
        p.setBrush(kNavy);
        p.drawRoundedRect(inner, 1.5, 1.5);
        p.setPen(QPen(kSilver, 1));
        // The hatching starts and ends well outside the panel, with d running from -38 to 37, so
        // the clip is what trims it to the navy area.
        p.setClipRect(inner);
        for (qreal d = -h; d < h; d += 5) {
            p.drawLine(QLineF(inner.left() + d, inner.top(), inner.left() + d + h, inner.bottom()));
            p.drawLine(
                QLineF(inner.right() - d, inner.top(), inner.right() - d - h, inner.bottom()));
        }
    } else {
        const bool red = card.pip == Pip::Heart || card.pip == Pip::Diamond;
        p.setPen(Qt::NoPen);
        p.setBrush(red ? kRed : kBlack);
        p.drawPath(pipPath(card.pip, 14));
        for (QPointF corner : {QPointF(-w / 2 + 5, -h / 2 + 6), QPointF(w / 2 - 5, h / 2 - 6)})
            p.drawPath(pipPath(card.pip, 5).translated(corner));
    }
    // This also drops the clip a face-down card set, which would otherwise cut off the cards drawn
    // after it.
    p.restore();
}

} // namespace

QPixmap logoPicture(const QColor& table, QSize size, qreal devicePixelRatio) {
    // Sized in device pixels: 140 x 162 at ratio 1.5 gives 210 x 243. The ratio is set before the
    // painter opens, so the drawing below stays in logical units.
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(table);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in the picture's own coordinates, whatever its size.
    if (size != QSize(kLogoWidth, kLogoHeight))
        p.scale(qreal(size.width()) / kLogoWidth, qreal(size.height()) / kLogoHeight);

    // The two strokes of the letter, from the apex down to each foot, with a
    // short serif card under each foot. The right stroke is the heavy one,
    // as in the printed capital, so it gets the face-down cards between its
    // faces.
    const QPointF apex(70, 21);
    const QPointF leftFoot(24, 132);
    const QPointF rightFoot(114, 132);
    // With y growing downwards this is the clockwise angle from straight up to the foot, about
    // -157.5 degrees here and 158.4 for the right. The 180 added below points the cards' tops at
    // the apex, tilted about 22.5 and -21.6 degrees.
    const qreal leftAngle =
        std::atan2(leftFoot.x() - apex.x(), apex.y() - leftFoot.y()) * 180 / M_PI;
    const qreal rightAngle =
        std::atan2(rightFoot.x() - apex.x(), apex.y() - rightFoot.y()) * 180 / M_PI;

    constexpr int perStroke = 5;
    const std::array<Pip, 4> pips{Pip::Spade, Pip::Heart, Pip::Club, Pip::Diamond};
    std::array<LaidCard, 2 * perStroke + 2> cards{};
    int n = 0;
    // Laid from the apex down, so a lower card overlaps the one above it: centres are about 30
    // apart and a card is 38 high.
    for (int i = 0; i < perStroke; ++i) {
        const qreal f = qreal(i) / (perStroke - 1);
        cards[n++] = {apex + (rightFoot - apex) * f, rightAngle + 180, pips[(i + 1) % 4],
                      i % 2 == 0};
    }
    // Laid from the foot up, so this stroke's last card covers the right stroke's first, which has
    // the same centre.
    for (int i = perStroke - 1; i >= 0; --i) {
        const qreal f = qreal(i) / (perStroke - 1);
        cards[n++] = {apex + (leftFoot - apex) * f, leftAngle + 180, pips[i % 4], true};
    }
    cards[n++] = {leftFoot + QPointF(-6, 10), 90, Pip::Heart, true};
    cards[n++] = {rightFoot + QPointF(6, 10), 90, Pip::Spade, true};
    const QColor shadow = table.darker(200);
    for (const LaidCard& card : cards)
        drawCard(p, card, shadow);
    return picture;
}

LogoPicture::LogoPicture(QWidget* parent) : QWidget(parent) {
    resize(kLogoWidth, kLogoHeight);
}

void LogoPicture::paintEvent(QPaintEvent*) {
    const QColor ground = palette().color(QPalette::Window);
    const qreal ratio = devicePixelRatioF();
    // The logical size is rounded because device pixels are whole: a width of 141 at ratio 1.25 is
    // stored as 176 pixels and reads back as 140.8. Unrounded, such a picture would be redrawn at
    // every paint.
    if (picture_.isNull() || pictureGround_ != ground ||
        picture_.deviceIndependentSize().toSize() != size() ||
        picture_.devicePixelRatio() != ratio) {
        picture_ = logoPicture(ground, size(), ratio);
        pictureGround_ = ground;
    }
    QPainter(this).drawPixmap(0, 0, picture_);
}
