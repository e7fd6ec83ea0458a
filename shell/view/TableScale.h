#pragma once
// The table grows and shrinks with its window, keeping its proportions and
// standing in the middle of it, as a card table does in KPatience. Every
// control of the table keeps the place and font it was designed with at the
// table's own size; its place and font in the window are made from those
// each time, so that resizing back and forth never drifts.
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;
class TablePlaces;

// Below three quarters of its size the table's texts would no longer fit
// their boxes; above it a 1200-line screen at a scale of 2 holds the window.
inline constexpr qreal kSmallestTableScale = 0.75;
// However small the table, no text is drawn smaller than this.
inline constexpr int kSmallestFontPixels = 9;
// What a window manager's frame and title take around the window, at most,
// for a window that must fit a screen before its frame is known.
inline constexpr QSize kWindowFrameAllowance{16, 48};

// Where the table's own (0, 0) stands in a window of the given size, and
// the largest scale at which the whole table fits in it.
struct TableFit {
    QPoint origin;
    qreal scale = 1.0;
};
TableFit fitTable(QSize window);

// The smallest window: the table at its smallest scale.
QSize smallestWindow();

// The window's first size: the table's own, unless the screen's available
// area cannot hold it with its frame; then the largest window of the
// table's proportions that it can, but never below the smallest.
QSize startSize(QSize available);

// The design font at the scale, its pixel size rounded and never below the
// smallest legible one (nor above the design's own when that is smaller).
QFont scaledFont(const QFont& design, qreal scale);

// Sizes a label to its text. Measuring loads the fonts, which the first
// paint does anyway: before the window is on screen it waits for that, and
// the window sizes such labels again once it is shown.
void sizeToText(QLabel& label);

class TableScale {
public:
    // Remembers the widget's place and font as they stand now, at the
    // table's own size. A label that sizes itself to its text keeps only
    // its corner.
    void keep(QWidget* widget);
    void keepCorner(QWidget* widget);

    // Puts every kept widget at its place, size and font in the window
    // through the table's mapping.
    void apply(const TablePlaces& table) const;

private:
    struct Design {
        QWidget* widget;
        QRect place;
        QFont font;
        bool sizedToText;
    };
    std::vector<Design> designs_;
};
