#pragma once
// The program's logo picture: small playing cards laid out as a "Λ" on the
// green table, which the big white label beside it completes to the name.
#include <QPixmap>

inline constexpr int kLogoWidth = 140;
inline constexpr int kLogoHeight = 162;

QPixmap logoPicture();
