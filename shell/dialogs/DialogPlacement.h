#pragma once
// Where the dialogs appear: centred on the screen, or at a fixed place
// measured from the top left corner of the screen's usable area.
#include <QPoint>

class QWidget;

void centreOnScreen(QWidget& window);
void placeOnScreen(QWidget& window, QPoint offset);
