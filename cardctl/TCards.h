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

    int Tag = 0; // card id on the table

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CardLibrary& library_;
    TCardSuit suit_ = csClubs;
    int value_ = 1;
    TCardState state_ = ctFront;
    int backStyle_ = 1;
    bool pressed_ = false;
};
