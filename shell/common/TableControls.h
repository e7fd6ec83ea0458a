#pragma once
// The table's named controls, in the groups its parts use: the table view
// creates and owns them as its children, and each part of the program is
// handed only the groups (or the single controls) it reads, and where the
// table stands in the window.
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
class QWidget;
class TCards;

// Where a point of a table whose (0, 0) stands at origin, grown or shrunk by
// scale, stands in the window.
inline QPoint tableToWindow(QPoint origin, qreal scale, QPoint onTable) {
    return origin + QPoint(qRound(onTable.x() * scale), qRound(onTable.y() * scale));
}

// Where the table's own (0, 0) stands in the window, and how much it is
// grown or shrunk: the table keeps its proportions, centred in the window.
class TablePlaces {
public:
    QPoint tableOrigin() const { return tableOrigin_; }
    qreal tableScale() const { return tableScale_; }
    // Where a point of the table stands in the window.
    QPoint toWindow(QPoint onTable) const {
        return tableToWindow(tableOrigin_, tableScale_, onTable);
    }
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

// The card widgets: the 52 cards, the pile display and the deck's stack.
struct TableCards {
    std::array<TCards*, kCardCount + 1> Cards{}; // Cards[1..52]
    std::array<TCards*, 4> PileCards{};          // PileCards[1..3]
    TCards* Cards1 = nullptr;                    // the deck's stack
    TCards* Cards2 = nullptr;
};

struct TableButtons {
    QPushButton* Button1 = nullptr; // "Αρχή"
    QPushButton* optb = nullptr;
    QPushButton* Buthelp = nullptr;
    QPushButton* Butab = nullptr;
    QPushButton* exitb = nullptr;
    QPushButton* passb = nullptr; // "Πάσο"
};

struct TableLabels {
    QLabel* Label2 = nullptr;  // the message line
    QLabel* Labelst = nullptr; // whose turn it is
    QLabel* Label3 = nullptr;  // the computer's "Πάσο"
    QLabel* Label4 = nullptr;
    QLabel* namlab = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* sc1lab = nullptr;
    QLabel* sc2lab = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Labplg = nullptr;
    QLabel* Labcomg = nullptr;
    QWidget* Image1 = nullptr; // the logo
    QLabel* iorka = nullptr;
    QLabel* poslab1 = nullptr;
    QLabel* poslab2 = nullptr;
};

// The options menu.
struct TableMenu {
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
};
