#pragma once
// The main window's named controls, as a plain struct that the window is,
// so that keyboard play and speech are handed the controls they read
// instead of the whole window. The window creates them and owns them as
// its children.
#include "common/CardSteps.h"
#include "table/Table.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QWidget;
class TCards;

// Where a point of a table whose (0, 0) stands at origin, grown or shrunk by
// scale, stands in the window.
inline QPoint tableToWindow(QPoint origin, qreal scale, QPoint onTable) {
    return origin + QPoint(qRound(onTable.x() * scale), qRound(onTable.y() * scale));
}

struct TableControls {
    QLabel* Label2 = nullptr;
    QLabel* Labelst = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* namlab = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* sc1lab = nullptr;
    QLabel* sc2lab = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Labplg = nullptr;
    QLabel* Labcomg = nullptr;
    QWidget* Image1 = nullptr;
    QLabel* iorka = nullptr;
    QLabel* poslab1 = nullptr;
    QLabel* poslab2 = nullptr;
    TCards* Cards1 = nullptr;
    TCards* Cards2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* optb = nullptr;
    QPushButton* Buthelp = nullptr;
    QPushButton* Butab = nullptr;
    QPushButton* exitb = nullptr;
    QPushButton* passb = nullptr;
    QTimer* Timer1 = nullptr;

    QMenu* PopMenu1 = nullptr;
    QAction* trapm1 = nullptr;
    QMenu* N1 = nullptr;
    QActionGroup* limitGroup = nullptr;
    QAction* N501 = nullptr;
    QAction* N1001 = nullptr;
    QAction* N1501 = nullptr;
    QAction* N2001 = nullptr;
    QAction* statm2 = nullptr;
    QAction* colorm = nullptr;
    QAction* npek = nullptr;

    std::array<TCards*, kCardCount + 1> Cards{}; // Cards[1..52]
    std::array<TCards*, 4> PileCards{};          // PileCards[1..3]

    // Where the table's own (0, 0) stands in the window, and how much it is
    // grown or shrunk: the table keeps its proportions, centred in the window.
    QPoint tableOrigin() const { return tableOrigin_; }
    qreal tableScale() const { return tableScale_; }
    // Where a point of the table stands in the window.
    QPoint toWindow(QPoint onTable) const { return tableToWindow(tableOrigin_, tableScale_, onTable); }
    // How large something of the table is in the window, and where a box
    // of the table stands: its corner mapped, its size scaled, so that
    // boxes of one size stay of one size wherever they lie.
    QSize toWindow(QSize onTable) const {
        return QSize(qRound(onTable.width() * tableScale_), qRound(onTable.height() * tableScale_));
    }
    QRect toWindow(const QRect& onTable) const {
        return QRect(toWindow(onTable.topLeft()), toWindow(onTable.size()));
    }
    // Where a card stands in the window when it lies at its place: across,
    // in whole card widths (CardSteps.h).
    QPoint toWindow(const CardSlot& slot) const {
        return QPoint(tableOrigin_.x() + cardStepsToWindow(slot.Left, tableScale_, kCardWidth,
                                                           cardSize().width()),
                      toWindow(QPoint(0, slot.Top)).y());
    }
    // Every card of the table is this size in the window.
    QSize cardSize() const { return toWindow(QSize(kCardWidth, kCardHeight)); }

protected:
    QPoint tableOrigin_;
    qreal tableScale_ = 1.0;
};
