#pragma once
// Choosing one of a dialog's cards with the keyboard: the arrows move the
// focus over the cards, laid out in rows of `columns`, Home and End go to
// the first and the last, Enter or Space click the focused card. The card
// with the focus is framed once the keyboard has been used in the dialog
// (or from the start, when the person plays with the keyboard).
#include <QObject>
#include <vector>

class KeyboardMark;
class QKeyEvent;
class QWidget;
class TCards;

class CardPicker : public QObject {
    Q_OBJECT
public:
    CardPicker(QWidget& dialog, std::vector<TCards*> cards, int columns);

    // When the dialog opens: the focus goes to card `index`.
    void start(int index, bool showMark);
    // A key pressed in the dialog; true when used.
    bool key(const QKeyEvent& event);
    int current() const { return index_; }
    bool markShown() const;

private:
    void focus(int index);

    std::vector<TCards*> cards_;
    int columns_;
    int index_ = 0;
    KeyboardMark* mark_;
};
