#pragma once
// Where the dialogs appear: over the main window's table, wherever the
// window stands and however large the table is drawn, and inside the
// screen's usable area. The dialogs keep their own size: only where they
// stand follows the table.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// Where a dialog whose frame is frameSize goes, over a table whose own
// (0, 0) stands at tableOrigin on the screen, drawn scale times its own
// size: with its corner at the table point `at` (the place the design gives
// it) when the table is drawn at its own size, and over the same part of a
// table drawn larger or smaller; centred over the table without `at`. Moved
// inside the screen's area where it would stick out.
QPoint dialogPlace(QPoint tableOrigin, qreal scale, QSize frameSize, std::optional<QPoint> at,
                   QRect screen);

// Places the dialog as above, over the table of the window it belongs to.
// A dialog without a table behind it stands at `at` from the screen's
// corner, or in the middle of the screen.
void placeOverTable(QWidget& dialog, std::optional<QPoint> at = std::nullopt);

// Where a dialog whose frame is frameSize goes during play: over the upper
// part of the table (the computer's row and the message line), left of the
// button column, its foot just above the pile, so that the pile, the
// buttons and the person's own row stay in sight; as high as the table's
// top when it is taller than that. Moved inside the screen's area.
QPoint clearOfPlayPlace(QPoint tableOrigin, qreal scale, QSize frameSize, QRect screen);
// Places the dialog so, over the table of the window it belongs to.
void placeClearOfPlay(QWidget& dialog);
