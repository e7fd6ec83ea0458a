/*
 * Keeps the place the keyboard points at during a game, a card of the person's row, the deck or
 * the pass button, and turns keys into moves of that place or into clicks. Key handlers change the
 * place and call show(), which settles it on something that exists, gives it the focus and has
 * afterRender() raise and frame it. The window's rendering is bracketed by beforeRender(), which
 * corrects the place after the table changed, and afterRender(), which draws the mark. At most one
 * card is raised at a time, and a card id of 0 stands for none.
 */
#include "keys/KeyboardPlay.h"

#include "cardctl/TCards.h"
#include "common/TableControls.h"
#include "keys/KeyboardMark.h"
#include "keys/MoveKeys.h"
#include "speech/QuietFocus.h"
#include "table/Layout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

bool isMenuKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Menu ||
           (event.key() == Qt::Key_F10 && event.modifiers().testFlag(Qt::ShiftModifier));
}

bool isNavigation(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

bool isAction(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

KeyboardPlay::KeyboardPlay(QWidget& form, const TableCards& cards, const TableButtons& buttons,
                           const TablePlaces& places, const Table& table)
    : QObject(&form), form_(form), cards_(cards), buttons_(buttons), places_(places), table_(table),
      mark_(new KeyboardMark(&form)) {
    // The signal is the application's, not the form's, so focusChanged() also sees the focus go to
    // a box that a move opens.
    connect(qApp, &QApplication::focusChanged, this, &KeyboardPlay::focusChanged);
}

// Gives 0 when the mark is hidden or on the pass button; callers test for it before they use the
// id as an index.
int KeyboardPlay::markedCard() const {
    if (!shown_) return 0;
    switch (place_) {
    case Place::Row:
        return cardId_;
    case Place::Deck:
        return table_.NextDraw;
    case Place::Pass:
        break;
    }
    return 0;
}

// Makes the place valid for the table as it is now. The pass button and the deck fall back on the
// row first, and only then is the row checked, so an empty row can still send the mark on to the
// deck or the pass button.
void KeyboardPlay::settle() {
    const Table& t = table_;
    if (place_ == Place::Pass && !t.ui.passbVisible) place_ = Place::Row;
    if (place_ == Place::Deck && t.NextDraw == 0) place_ = Place::Row;
    if (place_ != Place::Row) return;
    const std::vector<int> ids = personsRowOnScreen(table_);
    if (ids.empty()) {
        place_ = t.NextDraw != 0 ? Place::Deck : Place::Pass;
        return;
    }
    // The card is followed by its id, so when the row changes around it the index is brought up to
    // date and the mark stays on the same card.
    const auto found = std::find(ids.begin(), ids.end(), cardId_);
    if (found != ids.end()) {
        rowIndex_ = int(found - ids.begin());
        return;
    }
    // The marked card has left the row: the mark stays at its place.
    rowIndex_ = std::clamp(rowIndex_, 0, int(ids.size()) - 1);
    // With four cards and the mark on index 3, laying that card leaves three, and the index
    // becomes 2, the new last card. Had index 1 been laid, the mark would take the card that moved
    // into index 1.
    cardId_ = ids[std::size_t(rowIndex_)];
}

// Reads the place as it stands, so settle() comes first wherever the table may have changed. Null
// when the id names no card, as with an empty deck.
QWidget* KeyboardPlay::target() const {
    if (place_ == Place::Pass) return buttons_.passb;
    const int id = place_ == Place::Row ? cardId_ : table_.NextDraw;
    return id >= 1 && id <= kCardCount ? cards_.Cards[id] : nullptr;
}

bool KeyboardPlay::isOnTable(QWidget* widget) const {
    return widget && (widget == buttons_.passb ||
                      (qobject_cast<TCards*>(widget) && widget->parentWidget() == &form_));
}

void KeyboardPlay::show() {
    if (!table_.GameActive) return;
    shown_ = true;
    tableMoved();
    settle();
    // The wish to have the target read is used up here, so a later show() that no key asked for
    // stays silent.
    const bool asked = std::exchange(asked_, false);
    // When the focus is already on the target, setting it again would tell a screen reader
    // nothing; retell() is used if the widget was not yet heard.
    if (QWidget* w = target(); w && form_.focusWidget() != w)
        focusOn(w, asked);
    else if (w && asked && heard_ != w)
        retell(w);
    // The mark is drawn at once, as a key that only moves it need not cause a render.
    afterRender();
}

// The place and the card are kept, so the next show() comes back to them. The focus is not moved.
void KeyboardPlay::hide() {
    shown_ = false;
    byHint_ = false;
    lower();
    mark_->hide();
}

// Does nothing when no card is raised, so it may be called at any time.
void KeyboardPlay::lower() {
    if (raisedId_ == 0) return;
    TCards* card = cards_.Cards[raisedId_];
    const CardSlot& slot = table_.Cards[raisedId_];
    moveCard(card, places_.toWindow(slot));
    // Back to its place among the cards: a lower id lies over a higher one.
    card->stackUnder(raisedId_ > 1 ? static_cast<QWidget*>(cards_.Cards[raisedId_ - 1])
                                   : buttons_.Button1);
    raisedId_ = 0;
}

void KeyboardPlay::beforeRender() {
    const bool moved = tableMoved();
    // A game started from "Αρχή" by a key: the keyboard goes to the row, not
    // left on the button that now ends the game.
    const bool started = table_.GameActive && !std::exchange(gameSeen_, table_.GameActive);
    // With no game the && above stops before the exchange, so the flag is cleared here; otherwise
    // the next game would not count as just started.
    if (!table_.GameActive) gameSeen_ = false;
    // Only noted here: the row is taken in afterRender(), when its cards have been rendered.
    if (started && std::exchange(startedByKey_, false) && !shown_ &&
        form_.focusWidget() == buttons_.Button1)
        toRowAtStart_ = true;
    if (!shown_) return;
    if (!table_.GameActive) {
        const bool hadFocus = isOnTable(form_.focusWidget());
        hide();
        // The game's end took the keyboard to "Αρχή": the message line says
        // what comes next, and the button is read when the person goes to it.
        // The window that gets the keyboard back from a box of the game's
        // end, open or just closed, tells it without a word too.
        if (hadFocus) {
            focusQuietly(buttons_.Button1);
            focusQuietlyOnReturn(buttons_.Button1);
            // Looked at again when control is back in the event loop. If no modal box is open by
            // then and the window is active, there is no return to wait for. The button is the
            // timer's context, so the call is dropped should the button be gone.
            QTimer::singleShot(0, buttons_.Button1, [this] {
                if (!QApplication::activeModalWidget() && form_.isActiveWindow())
                    focusQuietlyOnReturn(buttons_.Button1, false);
            });
        }
        return;
    }
    // The choice of a playable card comes before settle(), which then makes sure that the chosen
    // place can hold the mark.
    if (moved) waitOnPlayable();
    settle();
    QWidget* w = target();
    if (!w) return;
    // A hidden widget cannot take the focus, so a card that the table already counts as visible is
    // shown ahead of the render.
    if (auto* card = qobject_cast<TCards*>(w); card && card->isHidden()) {
        const CardSlot& slot = table_.Cards[card->Tag];
        if (slot.OnTable && slot.Visible) card->show();
    }
    // A drawn card still shows its back here: it takes the focus once its
    // face is rendered.
    if (form_.focusWidget() != w && !(place_ == Place::Row && cardId_ == drawnId_))
        focusOn(w, false);
}

void KeyboardPlay::afterRender() {
    // The flag is cleared as it is read, because show() below calls this method again; the second
    // pass goes on to draw the mark.
    if (std::exchange(toRowAtStart_, false) && table_.GameActive) {
        // On the row, and as after every move, on a card that fits if
        // there is one, so that Enter plays.
        place_ = Place::Row;
        // Index 0 and no card are the fallback: if no card gets chosen, settle() does not find id
        // 0 in the row and takes the first card.
        rowIndex_ = 0;
        cardId_ = 0;
        waitOnPlayable();
        if (place_ != Place::Row) place_ = Place::Row;
        asked_ = true;
        show();
        return;
    }
    if (!shown_) return;
    if (!table_.GameActive) {
        hide();
        return;
    }
    settle();
    const int id = markedCard();
    // The card raised before goes back before another is lifted, since raisedId_ remembers only
    // one.
    if (raisedId_ != id) lower();
    if (id == 0) {
        mark_->frame(buttons_.passb, places_.tableScale());
        return;
    }
    TCards* card = cards_.Cards[id];
    const CardSlot& slot = table_.Cards[id];
    // The lift is made on a copy, in the table's own units, and toWindow() then converts it; the
    // slot keeps the card's real position, which lower() needs.
    CardSlot up = slot;
    up.Top -= kRaise;
    const QPoint raised = places_.toWindow(up);
    moveCard(card, raised);
    if (raisedId_ != id) {
        card->raise();
        raisedId_ = id;
    }
    mark_->frame(card, places_.tableScale());
    tellDrawn(card);
}

// A card that ends its movement may lie under others. The card is raised first and the mark after
// it, or the card would cover its own frame.
void KeyboardPlay::cardLanded(QWidget* card) {
    if (raisedId_ == 0 || card != cards_.Cards[raisedId_]) return;
    card->raise();
    mark_->raise();
}

// When a mover is set it alone places the card; without one the card jumps there, and is left
// alone if already in position.
void KeyboardPlay::moveCard(TCards* card, QPoint to) {
    if (mover_)
        mover_(card, to);
    else if (card->pos() != to)
        card->move(to);
}

// Completes what beforeRender() held back for a drawn card. The id is cleared on both paths, so
// the quiet arrival holds for one render only.
void KeyboardPlay::tellDrawn(TCards* card) {
    // The drawn card is named once, by the draw's announcement: the mark
    // comes to it without a word, so that Enter lays it.
    if (drawnId_ == 0 || drawnId_ != cardId_ || place_ != Place::Row) {
        drawnId_ = 0;
        return;
    }
    drawnId_ = 0;
    if (!card->hasFocus()) focusOn(card, false);
}

// The deck's next card counts as the deck. An id found in neither place leaves the mark as it was.
void KeyboardPlay::pointAtCard(int cardId) {
    const Table& t = table_;
    if (cardId == t.NextDraw && cardId != 0) {
        place_ = Place::Deck;
    } else {
        const std::vector<int> ids = personsRowOnScreen(table_);
        if (std::find(ids.begin(), ids.end(), cardId) == ids.end()) return;
        place_ = Place::Row;
        cardId_ = cardId;
    }
    show();
}

// Changes only the place and notes the id; the focus follows in afterRender(), once the face can
// be seen. With the mark hidden nothing is followed.
void KeyboardPlay::followDrawn(int cardId) {
    if (!shown_) return;
    const std::vector<int> ids = personsRowOnScreen(table_);
    if (std::find(ids.begin(), ids.end(), cardId) == ids.end()) return;
    place_ = Place::Row;
    cardId_ = cardId;
    drawnId_ = cardId;
}

void KeyboardPlay::pointAtDeck() {
    place_ = Place::Deck;
    show();
}

void KeyboardPlay::pointAtPass() {
    place_ = Place::Pass;
    show();
}

// Marks the frame as the hint's own, to be taken away by hintGone(). A navigation or action key on
// the table clears this, and the mark then stays.
void KeyboardPlay::markForHint(bool keyboardWasInUse) {
    if (!keyboardWasInUse && shown_) byHint_ = true;
}

void KeyboardPlay::hintGone() {
    if (byHint_) hide();
}

// With toEnd only the sign of steps counts. Otherwise the index stops at the ends: from 4 in a row
// of five, a step of 1 stays on 4. Coming from the deck or the pass button no step is taken, and
// the mark returns to the card it left.
void KeyboardPlay::moveAlongRow(int steps, bool toEnd) {
    const bool wasOnRow = place_ == Place::Row;
    place_ = Place::Row;
    settle();
    const std::vector<int> ids = personsRowOnScreen(table_);
    if (!ids.empty()) {
        const int last = int(ids.size()) - 1;
        if (toEnd)
            rowIndex_ = steps < 0 ? 0 : last;
        else if (wasOnRow)
            rowIndex_ = std::clamp(rowIndex_ + steps, 0, last);
        cardId_ = ids[std::size_t(rowIndex_)];
    }
    show();
}

bool KeyboardPlay::tableKey(const QKeyEvent& event) {
    if (isMenuKey(event)) {
        emit menuRequested();
        return true;
    }
    if (const MoveKey move = moveKeyOf(event); move != MoveKey::None)
        return table_.GameActive && playMoveKey(move);
    const int key = event.key();
    if (!table_.GameActive || !(isNavigation(key) || isAction(key))) return false;
    byHint_ = false;
    // Only a move is read aloud; after Enter or Space the game announces what the click did.
    asked_ = isNavigation(key);
    if (!shown_) {
        // The first key only shows where the keyboard points.
        show();
        return true;
    }
    switch (key) {
    case Qt::Key_Left:
        moveAlongRow(-1, false);
        break;
    case Qt::Key_Right:
        moveAlongRow(1, false);
        break;
    case Qt::Key_Home:
        moveAlongRow(-1, true);
        break;
    case Qt::Key_End:
        moveAlongRow(1, true);
        break;
    case Qt::Key_Up:
        // The order makes one press one step: tested the other way round, Up from the pass button
        // would go to the row and straight on to the deck.
        if (place_ == Place::Row) place_ = Place::Deck;
        if (place_ == Place::Pass) place_ = Place::Row;
        show();
        break;
    case Qt::Key_Down:
        // "Πάσο" is in the arrows' path only once it may be played.
        if (place_ == Place::Row && mayPass()) place_ = Place::Pass;
        // Tested after the row for the same reason, or Down from the deck could run on to the pass
        // button.
        if (place_ == Place::Deck) place_ = Place::Row;
        show();
        break;
    default:
        if (place_ == Place::Pass)
            playOn(buttons_.passb);
        else if (const int id = markedCard())
            playOn(cards_.Cards[id]);
        break;
    }
    return true;
}

void KeyboardPlay::pressedByKey(QPushButton* button) {
    startedByKey_ = button == buttons_.Button1 && !table_.GameActive;
}

bool KeyboardPlay::buttonKey(QPushButton* button, const QKeyEvent& event) {
    if (isMenuKey(event)) {
        emit menuRequested();
        return true;
    }
    // Set afresh by each key that gets this far, so an Enter that started nothing is forgotten at
    // the next key. beforeRender() reads it when a game begins.
    startedByKey_ = button == buttons_.Button1 && !table_.GameActive && isAction(event.key());
    if (const MoveKey move = moveKeyOf(event); move != MoveKey::None)
        return table_.GameActive && playMoveKey(move);
    if (!table_.GameActive && isNavigation(event.key())) return arrowAmongButtons(button, event);
    if (!table_.GameActive || !isNavigation(event.key())) return false;
    byHint_ = false;
    asked_ = true;
    if (!shown_) {
        // During a game the arrows play on the table, from any button.
        show();
        return true;
    }
    // The arrows belong to the mark only from the pass button it stands on. Elsewhere the key is
    // given back, and the wish to be read is withdrawn with it.
    if (place_ != Place::Pass || button != buttons_.passb) {
        asked_ = false;
        return false;
    }
    switch (event.key()) {
    case Qt::Key_Up:
        place_ = Place::Row;
        show();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // No step is needed: leaving the pass button already returns to the remembered card, for
        // Left and Right alike.
        moveAlongRow(0, false);
        return true;
    case Qt::Key_Home:
        moveAlongRow(-1, true);
        return true;
    case Qt::Key_End:
        moveAlongRow(1, true);
        return true;
    default:
        return false;
    }
}
