#pragma once
// The widget that shows one card: a face, a back in one of thirteen designs,
// the joker or the O and X marks, inside a rounded black frame drawn with
// soft edges, its corners left unpainted so that what lies behind shows
// there. It may be given any size: the picture is then rendered from the
// deck's drawing at that size and the frame grows with the card.
#include "CardLibrary.h"

#include <QColor>
#include <QWidget>
#include <optional>

class TCards : public QWidget {
    Q_OBJECT
public:
    // 30 by 30 until the first paint, then the picture's 71 by 96, unless
    // given a size with setCardSize().
    explicit TCards(CardLibrary& library, QWidget* parent = nullptr);
    ~TCards() override { library_.sizeLeft(cardSize()); }

    // The card's size in logical pixels from now on, for a table that grows
    // with its window; the widget takes it at once. At 71x96 it shows exactly
    // what a card without a size shows.
    void setCardSize(QSize size);
    QSize cardSize() const { return cardSize_.value_or(kCardSize); }

    // A card being turned over, from 0 to 1: in the first half it shows the
    // other side of what its state says (the back of a face, the face of a
    // back), narrowing to its edge at 0.5, then its own side, widening
    // again. Display only: State() and what assistive technology hears do
    // not wait for it. endTurn() shows the card as it is.
    void setTurn(qreal progress);
    void endTurn();
    std::optional<qreal> turn() const { return turn_; }

    // The card that has just arrived (drawn, or laid by the other side): a
    // light band inside the frame, so that the eye finds it in a long row,
    // clear of the corner indexes; quieter than any mark the keyboard or a
    // hint puts around a card.
    bool recent() const { return recent_; }
    void setRecent(bool recent);
    static const QColor& recentColour();

    // The pile while a card dragged over it would be laid there if let go:
    // the card takes a warm tint and a band, as a target does in KPatience.
    bool dropTarget() const { return dropTarget_; }
    void setDropTarget(bool target);
    static const QColor& dropTargetColour();

    // The press under way is no click any more (the card was dragged away).
    void forgetPress() { pressed_ = false; }

    // Setters repaint only on change; Value and CardBackStyle ignore values
    // outside 1..13.
    TCardSuit Suit() const { return suit_; }
    void setSuit(TCardSuit suit);
    int Value() const { return value_; }
    void setValue(int value);
    TCardState State() const { return state_; }
    void setState(TCardState state);
    int CardBackStyle() const { return backStyle_; }
    void setCardBackStyle(int style);

    // When set, a picture that is not cached yet is rendered in the
    // background while the same picture cached at another size is shown
    // scaled, or else a plain placeholder card, so that a window full of
    // cards from many decks opens at once and a resize does not wait for
    // every card to be drawn again.
    void setDeferredLoading(bool deferred) { deferred_ = deferred; }

    // The library number of the picture the current state shows; 0 for the
    // joker, which is the program's own; -1 for a state without a picture.
    int pictureNumber() const;

    int Tag = 0; // card id on the table

    // What the card is on the table, spoken after its face ("3 από 7",
    // "τράπουλα"); empty for a card that is just itself. Assistive
    // technology hears of a new place at once, or as soon as the card has
    // lost the focus: a screen reader takes a change on the focused object
    // for something to say.
    QString accessiblePlace() const { return place_; }
    void setAccessiblePlace(const QString& place);
    // For a place that changes with every move of other cards (its number
    // in a row): kept, but told only by the next tellAccessibleName(), so
    // that one move does not rename a whole row.
    void setAccessiblePlaceQuietly(const QString& place);
    // Tells assistive technology now what it has not heard yet; for just
    // before the card takes the focus, so that it is read as it is.
    void tellAccessibleName();
    // For a card that became another card while it kept the focus (the
    // deck's top card, drawn into the row): a screen reader keeps what it
    // read of the object it has in focus and hears nothing of a new name
    // there, so the card is told as a new object taking the focus, and is
    // read afresh, face and place.
    void tellFocusedAnew();
    // Whether pressing the card does something now (a card of the person's
    // row, the deck card, a chooser's card). A card that was ever pressable
    // stays a button for its whole life, one that cannot be pressed now is
    // shown as unavailable: screen readers keep the role they first read.
    bool pressable() const { return pressable_; }
    void setPressable(bool pressable);
    bool isButton() const { return button_; }
    void makeButton() { button_ = true; }
    // A card of a row or of the deck is presented as an item of a list,
    // with all a button has but its role: a screen reader then says its
    // face and place, and no "button" after every card.
    bool isListItem() const { return listItem_; }
    void makeListItem() { button_ = listItem_ = true; }

    // A card that stands for the choice in force among others (the back in
    // use in the back chooser) is checked for assistive technology. Set
    // while its dialog is hidden: no change is announced.
    bool accessibleChecked() const { return checked_; }
    void setAccessibleChecked(bool checked) { checked_ = checked; }

    // The same as a click with the mouse; for keyboard play and for the
    // press action of assistive technology.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum Owed { kName = 1, kState = 2 };
    void owe(int what, bool soon = true);
    void payOwed();
    int shownPictureNumber() const;
    QPixmap fetchImage(int number);
    void paintCard(QPainter& painter, int w, int h);
    void paintInside(QPainter& painter, int w, int h, int unit);
    void faceChanged();

    CardLibrary& library_;
    QPixmap picture_; // the picture last fetched
    TCardSuit suit_ = csClubs;
    int value_ = 1;
    TCardState state_ = ctFront;
    int backStyle_ = 1;
    bool pressed_ = false;
    bool deferred_ = false;
    bool pressable_ = false;
    bool button_ = false;
    bool listItem_ = false;
    bool recent_ = false;
    bool dropTarget_ = false;
    bool checked_ = false;
    std::optional<QSize> cardSize_;
    std::optional<qreal> turn_;
    QString place_;
    int owed_ = 0; // Owed flags: changes assistive technology has not heard
    bool payPosted_ = false;
};
