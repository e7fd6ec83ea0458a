#pragma once
// The program's two typefaces at pixel heights. Neither Windows face exists
// here, so each asks for its metric twin first.
#include <QFont>
#include <QStringList>

// The first of families that is installed, alone; all of them if none is.
// Qt takes the first installed family of a list too, but only after it has
// asked fontconfig, for every family missing ahead of it, for the whole
// sorted list of fonts that could stand in for it: a few milliseconds of the
// first paint spent on lists of which nothing is used.
QStringList installedFamily(const QStringList& families);

inline QFont arialGreek(int pixels, bool bold = false) {
    QFont font;
    font.setFamilies(installedFamily({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("DejaVu Sans")}));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

inline QFont msSansSerif(int pixels, bool bold = false) {
    QFont font;
    font.setFamilies(
        installedFamily({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                         QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
