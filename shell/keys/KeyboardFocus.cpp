// Where keyboard play puts the focus, and what a screen reader is told of
// it: a move of the person's own is read, a move of the table is not; Tab
// and the arrows among the buttons.
#include "cardctl/TCards.h"
#include "common/TableControls.h"
#include "keys/KeyboardPlay.h"
#include "speech/QuietFocus.h"

#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <vector>

void KeyboardPlay::focusOn(QWidget* w, bool spoken) {
    // A card's number in the row is told only to the card about to be read.
    if (auto* card = qobject_cast<TCards*>(w)) card->tellAccessibleName();
    moving_ = true;
    // The table moved the mark: what the move did is announced, and the
    // card the mark came to is read when the person goes to it.
    if (spoken) {
        if (quietOnce_) focusQuietlyOnReturn(quietOnce_, false);
        w->setFocus(Qt::OtherFocusReason);
        heard_ = w;
    } else {
        focusQuietly(w);
    }
    moving_ = false;
}

void KeyboardPlay::playOn(QWidget* w) {
    playing_ = true;
    if (auto* card = qobject_cast<TCards*>(w))
        card->click();
    else if (auto* button = qobject_cast<QPushButton*>(w))
        button->click();
    playing_ = false;
}

void KeyboardPlay::retell(QWidget* w) {
    // A widget that took the focus quietly is read when the person asks
    // for it; a card as a new object, since a screen reader keeps what it
    // read of one it knew.
    if (quietOnce_) focusQuietlyOnReturn(quietOnce_, false);
    if (auto* card = qobject_cast<TCards*>(w))
        card->tellFocusedAnew();
    else
        tellFocus(w);
    heard_ = w;
}

bool KeyboardPlay::arrowAmongButtons(QPushButton* button, const QKeyEvent& event) {
    // With no game running the arrows go up and down the column of buttons
    // without going round its ends, and never onto "Έξοδος", which leaves
    // at once: Tab still reaches it, and a click.
    const std::array<QPushButton*, 4> column{buttons_.Button1, buttons_.optb, buttons_.Buthelp,
                                             buttons_.Butab};
    const int key = event.key();
    const int step = key == Qt::Key_Up || key == Qt::Key_Left      ? -1
                     : key == Qt::Key_Down || key == Qt::Key_Right ? 1
                                                                   : 0;
    if (step == 0) return false;
    const auto at = std::find(column.begin(), column.end(), button);
    const int from = at == column.end() ? int(column.size()) : int(at - column.begin());
    const int to = std::clamp(from + step, 0, int(column.size()) - 1);
    if (to != from) column[std::size_t(to)]->setFocus(Qt::OtherFocusReason);
    return true;
}

bool KeyboardPlay::moveFocus(bool next) {
    std::vector<QWidget*> stops;
    for (QPushButton* b : {buttons_.Button1, buttons_.optb, buttons_.Buthelp, buttons_.Butab,
                           buttons_.exitb, buttons_.passb})
        if (!b->isHidden() && b->isEnabled()) stops.push_back(b);
    const bool withTable = table_.GameActive;
    const int tableStop = int(stops.size());
    const int count = tableStop + (withTable ? 1 : 0);
    if (count == 0) return false;

    QWidget* focus = form_.focusWidget();
    int current = int(std::find(stops.begin(), stops.end(), focus) - stops.begin());
    if (current == tableStop && !(shown_ || isOnTable(focus))) return false;
    const int wanted = (current + (next ? 1 : count - 1)) % count;
    if (withTable && wanted == tableStop) {
        byHint_ = false;
        asked_ = true;
        if (place_ == Place::Pass) place_ = Place::Row;
        show();
        return true;
    }
    if (shown_) hide();
    moving_ = true;
    stops[std::size_t(wanted)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    moving_ = false;
    return true;
}

void KeyboardPlay::focusChanged(QWidget*, QWidget* now) {
    // A box or the suit chooser of a move: when it closes, the focus comes
    // back to the window without a word, as the move's announcement follows.
    if (playing_ && now && now->window() != &form_)
        if (QWidget* left = form_.focusWidget(); left && isOnTable(left)) {
            quietOnce_ = left;
            focusQuietlyOnReturn(left);
        }
    if (!moving_ && now) heard_ = now == quietOnce_ ? nullptr : now;
    // Focus taken elsewhere in the window (a click on a button) takes the
    // mark away; a dialog over the window does not.
    if (moving_ || !shown_ || !now || now->window() != &form_) return;
    if (now != target()) hide();
}
