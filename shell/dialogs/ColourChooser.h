#pragma once
// The table colour dialog: Qt's own colour dialog, whose swatches a screen
// reader can follow with the arrows, each told by a colour name in Greek.
#include <QColor>
#include <QString>

class QColorDialog;
class QWidget;

// Opens at `initial`; the colour chosen, or an invalid colour when cancelled.
QColor askTableColour(const QColor& initial, QWidget* parent);

// The swatches of `dialog` become a list whose items a screen reader hears
// as the arrows move across them.
void makeSwatchesSpeak(QColorDialog& dialog);

// A colour in the words a listener knows: "σκούρο μπλε", "ανοιχτό γκρι".
QString colourWords(const QColor& colour);
