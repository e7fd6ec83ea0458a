#pragma once
// Text drawn straight on the table, in whatever colour the person chose for
// it, must stay readable.
#include <QColor>

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them (WCAG 2): 1:1 for equal colours, 21:1 for black on
// white; 4.5:1 is the least for ordinary text.
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& a, const QColor& b);

// Black or white, whichever stands out more on the table: never less than
// 4.58:1, the ratio where the two are equal.
QColor readableOn(const QColor& table);
