#pragma once
// Pictures the program draws itself rather than taking from a deck.
#include <QImage>
#include <QSize>

// The joker at its native 71x96 in the 16-colour VGA palette (Format_Indexed8
// with a 16-entry colour table), identical on every machine.
QImage jokerPicture();

// The X (number 67) or O (number 68) mark on a transparent card, drawn at
// the given device size.
QImage markPicture(int number, QSize deviceSize);
