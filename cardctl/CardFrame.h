#pragma once
// The paper a card is drawn on: its rounded outline, its black frame, and
// the marks a card wears inside the frame. Drawn with soft edges at any
// size and any device pixel ratio, as a printed card's corners are round,
// not stepped; nothing is painted outside the outline, so whatever lies
// behind a card (the table, a shadow, another card) shows at its corners.
#include <QPainterPath>
#include <QRect>
#include <QSize>
#include <array>
#include <functional>

class QPainter;

// The frame's line, in logical pixels: one on a card of the designed size,
// growing with the card so that it keeps its weight.
int frameUnit(QSize card);

// The middle of the frame's line: what the card shows is kept inside it,
// and the frame covers it from there outwards. Its corners have the radius
// the face deck draws its own cards with, so that at the designed size the
// frame lies exactly on the deck's.
QPainterPath cardOutline(QSize card, int unit);

// Calls paint with the painter clipped to the outline: once through plain
// rectangles for all but the corners, then once for each corner through the
// soft round, which costs far more to draw through than a rectangle.
void paintInsideOutline(QPainter& painter, QSize card, int unit,
                        const std::function<void()>& paint);

// The black frame along the outline, one unit wide.
void paintCardFrame(QPainter& painter, QSize card, int unit);

// The just-arrived band: wide enough to be seen at any size, and clear of
// the two corners where a face carries its index (top left, and bottom
// right upside down): each strip runs along its edge up to that corner.
std::array<QRect, 4> recentBand(QSize card, int unit);
