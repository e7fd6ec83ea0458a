/*
 * Moves the focus among a dialog's cards by index and clicks the focused one. The index is changed
 * in focus(), which start() and key() both go through, so the framed card and the focused card
 * stay the same.
 */
#include "keys/CardPicker.h"

#include "cardctl/TCards.h"
#include "keys/KeyboardMark.h"

#include <QKeyEvent>
#include <algorithm>

CardPicker::CardPicker(QWidget& dialog, std::vector<TCards*> cards, int columns)
    : QObject(&dialog), cards_(std::move(cards)), columns_(columns),
      mark_(new KeyboardMark(&dialog)) {
    // Items of a list, as the cards of the table: a screen reader says the
    // card, not "button" after it.
    for (TCards* card : cards_) {
        card->makeListItem();
        card->setPressable(true);
    }
}

bool CardPicker::markShown() const {
    return mark_->isVisibleTo(mark_->parentWidget());
}

// The mark is hidden first, so that focus() moves without framing and showMark alone decides.
void CardPicker::start(int index, bool showMark) {
    mark_->hide();
    focus(index);
    if (showMark) mark_->frame(cards_[std::size_t(index_)]);
}

void CardPicker::focus(int index) {
    index_ = std::clamp(index, 0, int(cards_.size()) - 1);
    TCards* card = cards_[std::size_t(index_)];
    card->setFocus(Qt::OtherFocusReason);
    if (markShown()) mark_->frame(card);
}

bool CardPicker::key(const QKeyEvent& event) {
    const int last = int(cards_.size()) - 1;
    int wanted = index_;
    switch (event.key()) {
    case Qt::Key_Left:
        wanted = index_ - 1;
        break;
    case Qt::Key_Right:
        wanted = index_ + 1;
        break;
    case Qt::Key_Up:
        wanted = index_ - columns_;
        break;
    case Qt::Key_Down:
        wanted = index_ + columns_;
        break;
    case Qt::Key_Home:
        wanted = 0;
        break;
    case Qt::Key_End:
        wanted = last;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        cards_[std::size_t(index_)]->click();
        return true;
    default:
        return false;
    }
    // A step off either end is dropped, not shortened: with 10 cards in 4 columns, Down from 7
    // wants 11 and stays on 7.
    if (wanted < 0 || wanted > last) wanted = index_;
    // Framing the current card shows the mark, and focus() moves a mark only when it is shown.
    mark_->frame(cards_[std::size_t(index_)]);
    focus(wanted);
    return true;
}
