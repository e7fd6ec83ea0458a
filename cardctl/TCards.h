#pragma once
// The widget that shows one card: a face, a back in one of thirteen designs,
// the joker or the O and X marks, inside a rounded black frame whose corner
// pixels take the parent's colour.
#include "CardLibrary.h"

#include <QWidget>

class TCards : public QWidget {
    Q_OBJECT
public:
    // 30 by 30 until the first paint, then the picture's 71 by 96.
    explicit TCards(CardLibrary& library, QWidget* parent = nullptr);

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
    // background while a plain placeholder card is shown, so that a window
    // full of cards from many decks opens at once.
    void setDeferredLoading(bool deferred) { deferred_ = deferred; }
    bool deferredLoading() const { return deferred_; }

    // The library number of the picture the current state shows; 0 for the
    // joker, which is the program's own; -1 for a state without a picture.
    int pictureNumber() const;

    int Tag = 0; // card id on the table

    // What the card is on the table, spoken after its face ("3 από 7",
    // "τράπουλα"); empty for a card that is just itself.
    QString accessiblePlace() const { return place_; }
    void setAccessiblePlace(const QString& place);
    // Whether pressing the card does something (a card of the person's row,
    // the deck card, a chooser's card); such a card presents itself as a
    // button to assistive technology.
    bool pressable() const { return pressable_; }
    void setPressable(bool pressable);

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

private:
    QPixmap fetchImage();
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
    QString place_;
};
