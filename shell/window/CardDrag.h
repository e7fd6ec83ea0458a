#pragma once
// Cards taken with the mouse, or with a finger (Qt hands a touch to widgets
// as the mouse's press, moves and release). A card of the person's row let
// go over the pile, or the deck card let go over the person's row, is the
// click on that card: the same handler decides, refuses and speaks. Let go
// anywhere else, or refused, the card glides back to its place. A press
// and release closer together than the desktop's drag distance is left to
// the card as its click.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <functional>

class CardMotion;
class TCards;
struct Table;
struct TableCards;
class TablePlaces;

// Where a dragged card would go if let go now.
enum class DropTarget { None, Pile, Row };

class CardDrag : public QObject {
    Q_OBJECT
public:
    using Drop = std::function<void(int cardId)>;
    // Watches the mouse on the table's 52 cards; drop is the handler a
    // click on a card calls.
    CardDrag(const TablePlaces& places, const TableCards& cards, CardMotion& motion, const Table& t,
             Drop drop, QObject* parent);

    bool dragging() const { return dragging_; }
    // Where the card would go if let go where it stands now.
    DropTarget targetOf(const TCards& card) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(TCards* card, QPoint global);
    void follow(QPoint global);
    void release();
    void showTarget(DropTarget target);
    void forget();
    TCards* pileTop() const;
    QRect pileArea() const;
    QRect rowArea() const;
    bool isDeckCard(const TCards& card) const;

    const TablePlaces& places_;
    const TableCards& cards_;
    CardMotion& motion_;
    const Table& t_;
    Drop drop_;
    QPointer<TCards> card_; // pressed, perhaps dragged
    QPoint pressedAt_;      // the pointer, on the screen
    QPoint grabbedAt_;      // the card's corner when the drag began
    bool dragging_ = false;
    QPointer<TCards> shownTarget_;
};
