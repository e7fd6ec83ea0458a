/*
 * Fits the table into a window and carries its controls along. TableView::FormResize() stores the
 * scale and origin from fitTable(), and apply() then reads them back through TablePlaces. keep()
 * and keepCorner() have to see a widget while it still has its design geometry and font, since
 * apply() works from those records and leaves them unchanged.
 */
#include "view/TableScale.h"

#include "cardctl/TCards.h"
#include "common/TableControls.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>

TableFit fitTable(QSize window) {
    // The tighter direction decides. A window twice kStartWidth wide and just kStartHeight high
    // keeps scale 1 and leaves kStartWidth / 2 free on either side.
    const qreal scale =
        std::min(qreal(window.width()) / kStartWidth, qreal(window.height()) / kStartHeight);
    const QSize table(qRound(kStartWidth * scale), qRound(kStartHeight * scale));
    // An odd pixel left over goes right and down.
    return {QPoint(std::max(0, (window.width() - table.width()) / 2),
                   std::max(0, (window.height() - table.height()) / 2)),
            scale};
}

QSize smallestWindow() {
    return QSize(int(std::ceil(kStartWidth * kSmallestTableScale)),
                 int(std::ceil(kStartHeight * kSmallestTableScale)));
}

// When the table does not fit, cross-multiplying compares the proportions without fractions: room
// relatively wider than the table is limited by its height, other room by its width.
QSize startSize(QSize available) {
    const QSize room = available - kWindowFrameAllowance;
    if (room.width() >= kStartWidth && room.height() >= kStartHeight)
        return QSize(kStartWidth, kStartHeight);
    // In whole pixels, rounded down, so that it surely fits.
    const QSize fitting = room.width() * kStartHeight >= room.height() * kStartWidth
                              ? QSize(room.height() * kStartWidth / kStartHeight, room.height())
                              : QSize(room.width(), room.width() * kStartHeight / kStartWidth);
    return fitting.expandedTo(smallestWindow());
}

QFont scaledFont(const QFont& design, qreal scale) {
    if (scale == 1.0) return design;
    const int pixels = design.pixelSize();
    QFont font = design;
    // At 0.75 a 19 pixel font becomes 14, while an 11 pixel one would round to 8 and is held at 9.
    // The design must be sized in pixels: pixelSize() is -1 for a font set in points.
    font.setPixelSize(std::max(qRound(pixels * scale), std::min(pixels, kSmallestFontPixels)));
    return font;
}

void TableScale::keep(QWidget* widget) {
    designs_.push_back({widget, widget->geometry(), widget->font(), false});
}

void TableScale::keepCorner(QWidget* widget) {
    designs_.push_back({widget, widget->geometry(), widget->font(), true});
}

void TableScale::apply(const TablePlaces& table) const {
    const qreal scale = table.tableScale();
    for (const Design& d : designs_) {
        // The font goes first, because sizeToText() below measures the text with it.
        const QFont font = scaledFont(d.font, scale);
        if (d.widget->font() != font) d.widget->setFont(font);
        if (auto* card = qobject_cast<TCards*>(d.widget)) {
            // A card takes the table's card size, not the size it had
            // before its first paint.
            if (card->cardSize() != table.cardSize()) card->setCardSize(table.cardSize());
            card->move(table.toWindow(d.place.topLeft()));
        } else if (d.sizedToText) {
            d.widget->move(table.toWindow(d.place.topLeft()));
            if (auto* label = qobject_cast<QLabel*>(d.widget)) sizeToText(*label);
        } else {
            d.widget->setGeometry(table.toWindow(d.place));
        }
    }
}

void sizeToText(QLabel& label) {
    if (label.text().isEmpty() || !label.window()->isVisible()) return;
    label.adjustSize();
}
