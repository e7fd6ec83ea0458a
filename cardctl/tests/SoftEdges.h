#pragma once
// A shade of a soft edge: the frame's black over the colour behind, in
// part, as where a card's round corner crosses a pixel. A stepped corner
// has none: only the colour behind and black.
#include <QColor>
#include <cmath>

inline bool blendOfBlackAnd(QColor shade, QColor behind) {
    const double b[] = {double(behind.red()), double(behind.green()), double(behind.blue())};
    const double c[] = {double(shade.red()), double(shade.green()), double(shade.blue())};
    const double t =
        (c[0] * b[0] + c[1] * b[1] + c[2] * b[2]) / (b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    if (t < 0.05 || t > 0.95) return false;
    for (int k = 0; k < 3; ++k)
        if (std::abs(c[k] - t * b[k]) > 8) return false;
    return true;
}
