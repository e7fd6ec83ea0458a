#pragma once
// What the eye sees of a move. The window copies the table into its card
// widgets at once, as the rules never wait; around that copy this sends the
// cards whose place changed on their way from where they were seen: the
// deal card by card, a draw from the deck, a lay onto the pile (a card the
// person has not seen turning face up on the way), a chain paid, the pile
// turned into the deck, a row closing up. It also marks the card the person
// just drew and the card the computer just laid, until the next move.
//
// Whatever is under way when the table changes again, every card ends
// exactly where a window without movements puts it.
#include "common/RecentMarks.h"
#include "table/CardSets.h"

#include <QObject>
#include <QPoint>
#include <array>
#include <bitset>
#include <optional>
#include <vector>

class CardMotion;
class TCards;
class TablePlaces;
struct TableCards;

class TableMotion : public QObject {
    Q_OBJECT
public:
    TableMotion(const TableCards& cards, const TablePlaces& places, CardMotion& motion,
                QObject* parent);

    // Around the copy of the table into the widgets: before it, where each
    // card is seen now (perhaps in the air); after it, the movements.
    void beforeRender();
    void afterRender(const Table& t);

    // Between the cards of one move that leave together (a chain paid, an
    // 8 and the card after it), so that they are seen one by one.
    static constexpr int kDrawStaggerMs = 90;
    static constexpr int kLayStaggerMs = 150;

    // A game brought back: its cards marked as they were when it was kept.
    void resumeMarks(const Table& t, const CardMarks& marks);

private:
    struct Trip {
        TCards* card;
        QPoint from;
        QPoint to;
        int delayMs = 0;
        bool turn = false;
        // From one place of the table to another (drawn, laid), not
        // shifting within its row or pile: drawn over every card it passes.
        bool flight = false;
    };

    void dealTrips(const Table& t, std::vector<Trip>& trips) const;
    void moveTrips(const Table& was, const Table& t, std::vector<Trip>& trips) const;
    void pileTrips(const Table& was, const Table& t, const CardIds& laid,
                   std::vector<Trip>& trips) const;
    void mark(const Table& t);
    void settle(const Table& t, const std::vector<Trip>& trips);

    QPoint place(const CardSlot& slot) const;
    QPoint deckPlace(const Table& t) const;

    const TableCards& cards_;
    const TablePlaces& places_;
    CardMotion& motion_;
    // The table as last shown; none before the first render, which moves
    // nothing (a game restored at start is simply there, marks and all).
    std::optional<Table> shown_;
    std::array<QPoint, kCardCount + 1> seen_{}; // each card's place before this render
    RecentMarks recent_;
};
