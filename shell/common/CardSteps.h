#pragma once
// Cards are laid out in whole card widths, as KPatience lays out its piles
// in card units: a table x is so many card widths and a rest, the card
// widths counted as the window draws a card, the rest scaled. Two cards a
// card width apart on the table then touch exactly in the window, neither a
// line of table between them nor a frame line hidden, whatever the scale;
// at the table's own size it is the table's x itself.
#include <QtGlobal>

// How far from the table's own x = 0 the window draws a card whose corner
// stands at table x onTable, for cards cardWidth wide on the table and
// drawnWidth wide in the window.
inline int cardStepsToWindow(int onTable, qreal scale, int cardWidth, int drawnWidth) {
    const int steps = onTable >= 0 ? onTable / cardWidth : -((cardWidth - 1 - onTable) / cardWidth);
    const int rest = onTable - steps * cardWidth;
    return steps * drawnWidth + qRound(rest * scale);
}
