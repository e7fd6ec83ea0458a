/*
 * Paints a soft shadow for each shown card straight onto the table widget, and has the table
 * repainted where a shadow changes. One event filter does both: at the table's paint event it
 * draws the shadows, and at a card's move, resize, show or hide it asks the table to update that
 * shadow's area. The area and the picture are worked out from the same unit, so the picture fills
 * its area exactly.
 */
#include "CardShadows.h"

#include "CardTypes.h"

#include <QEvent>
#include <QImage>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// In units of the card's frame line: one on a card of the designed size.
constexpr int kOffsetX = 2, kOffsetY = 3, kBlur = 3;
constexpr int kDarkness = 120; // of 255, where the shadow is deepest

// The smaller of the two scales decides, rounded and at least 1: a 142x192 card gives 2, a 142x96
// card gives 1.
int unitOf(QSize card) {
    return qMax(1,
                qRound(qMin(qreal(card.width()) / kCardWidth, qreal(card.height()) / kCardHeight)));
}

// One pass of a box blur along rows (or columns) of the alpha channel.
void boxBlur(QImage& image, int radius, bool across) {
    const int w = image.width(), h = image.height();
    const int lines = across ? h : w, length = across ? w : h;
    std::vector<int> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> QRgb* {
            return across ? reinterpret_cast<QRgb*>(image.scanLine(l)) + i
                          : reinterpret_cast<QRgb*>(image.scanLine(i)) + l;
        };
        // Copied first, since the blurred values overwrite the same pixels.
        for (int i = 0; i < length; ++i)
            line[std::size_t(i)] = qAlpha(*at(i));
        int sum = 0;
        // The window's sum slides along the line, with pixels beyond the ends counted as 0: at
        // radius 1, alphas 0, 0, 120, 120 become 0, 40, 80, 80.
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[std::size_t(i)] : 0;
        for (int i = 0; i < length; ++i) {
            const int alpha = sum / (2 * radius + 1);
            *at(i) = qRgba(0, 0, 0, alpha); // premultiplied black: only the alpha counts
            const int out = i - radius, in = i + radius + 1;
            sum -= (out >= 0) ? line[std::size_t(out)] : 0;
            sum += (in < length) ? line[std::size_t(in)] : 0;
        }
    }
}

} // namespace

CardShadows::CardShadows(QWidget& table) : QObject(&table), table_(table) {
    table_.installEventFilter(this);
}

void CardShadows::watch(QWidget* card) {
    cards_.emplace_back(card);
    card->installEventFilter(this);
}

// A 71x96 card at (100, 100) has unit 1, so its area is 77x102 at (99, 100).
QRect CardShadows::shadowArea(const QRect& card) const {
    const int u = unitOf(card.size());
    const int blur = kBlur * u;
    return card.translated(kOffsetX * u, kOffsetY * u).adjusted(-blur, -blur, blur, blur);
}

const QPixmap& CardShadows::shadowOf(QSize card) {
    // Only the last size is held, so a call with another size replaces the picture behind a
    // reference returned earlier.
    if (card == shadowSize_ && !shadow_.isNull()) return shadow_;
    const int u = unitOf(card);
    const int blur = kBlur * u;
    QImage image(card + QSize(2 * blur, 2 * blur), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // This painter must be gone before the blur writes to the image's pixels directly.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, kDarkness));
        painter.drawRoundedRect(QRectF(QPointF(blur, blur), QSizeF(card)), 3.0 * u, 3.0 * u);
    }
    // Three box blurs come close to a Gaussian one.
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(image, std::max(1, blur / 2), true);
        boxBlur(image, std::max(1, blur / 2), false);
    }
    shadow_ = QPixmap::fromImage(image);
    shadowSize_ = card;
    return shadow_;
}

void CardShadows::paintShadows(const QRect& exposed) {
    QPainter painter(&table_);
    for (const QPointer<QWidget>& card : cards_) {
        // The pointer turns null when its card is destroyed.
        if (!card || card->isHidden()) continue;
        const QRect area = shadowArea(card->geometry());
        if (!area.intersects(exposed)) continue;
        painter.drawPixmap(area.topLeft(), shadowOf(card->size()));
    }
}

bool CardShadows::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &table_) {
        // The table's colour is painted already; its controls come next.
        if (event->type() == QEvent::Paint) paintShadows(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
    // The filter is installed only on the table and on watched cards, so this is a card.
    auto* card = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Move:
        // Both places need repainting: the one left still shows the old shadow.
        table_.update(shadowArea(QRect(static_cast<QMoveEvent*>(event)->oldPos(), card->size())));
        table_.update(shadowArea(card->geometry()));
        break;
    case QEvent::Resize:
        // The larger of both sizes covers the old shadow as well as the new one.
        table_.update(shadowArea(QRect(
            card->pos(), card->size().expandedTo(static_cast<QResizeEvent*>(event)->oldSize()))));
        break;
    case QEvent::Show:
    case QEvent::Hide:
        table_.update(shadowArea(card->geometry()));
        break;
    default:
        break;
    }
    return false;
}
