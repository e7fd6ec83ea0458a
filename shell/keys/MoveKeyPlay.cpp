// The move keys of KeyboardPlay: a draw, a pass, and the cards that fit,
// each one key from anywhere in the window during a game.
#include "cardctl/TCards.h"
#include "common/TableControls.h"
#include "keys/KeyboardPlay.h"
#include "keys/MoveKeys.h"
#include "table/Layout.h"
#include "table/Seat.h"

#include <QAccessible>
#include <QPushButton>
#include <algorithm>

namespace {

const QString kWait = QStringLiteral("Περίμενε, παίζει ο Υπολογιστής.");

} // namespace

bool KeyboardPlay::mayPass() const {
    const Table& t = table_;
    return t.GameActive && t.PlayersTurn && (t.HasDrawn || t.NextDraw == 0);
}

bool KeyboardPlay::playMoveKey(MoveKey move) {
    const Table& t = table_;
    byHint_ = false;
    switch (move) {
    case MoveKey::Draw:
        if (t.NextDraw == 0) {
            emit toSay(QStringLiteral("Η τράπουλα δεν έχει φύλλα."));
            return true;
        }
        // The mark goes with the draw in silence: the draw is announced,
        // and the drawn card comes under the mark.
        shown_ = true;
        place_ = Place::Deck;
        show();
        playOn(cards_.Cards[t.NextDraw]);
        return true;
    case MoveKey::Pass:
        if (!t.PlayersTurn) {
            emit toSay(kWait);
            return true;
        }
        if (!mayPass()) {
            // As a card that does not fit: told, with no box to close.
            emit toSay(QStringLiteral("Πρέπει να τραβήξεις φύλλο για να πας πάσο."));
            return true;
        }
        shown_ = true;
        place_ = Place::Pass;
        show();
        playOn(buttons_.passb);
        return true;
    case MoveKey::NextFitting:
        goToFitting(1);
        return true;
    case MoveKey::PreviousFitting:
        goToFitting(-1);
        return true;
    case MoveKey::None:
        break;
    }
    return false;
}

void KeyboardPlay::goToFitting(int direction) {
    const Table& t = table_;
    if (!t.PlayersTurn) {
        emit toSay(kWait);
        return;
    }
    const std::vector<int> ids = personsRowOnScreen(t);
    std::vector<int> fitting; // places in the row
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (mayLay(t, Side::Person, ids[i])) fitting.push_back(int(i));
    if (fitting.empty()) {
        emit toSay(t.HasDrawn || t.NextDraw == 0
                       ? QStringLiteral("Δεν ταιριάζει κανένα. Πήγαινε πάσο.")
                       : QStringLiteral("Δεν ταιριάζει κανένα. Τράβηξε φύλλο."));
        return;
    }
    const bool onRow = shown_ && place_ == Place::Row;
    settle();
    int wanted = direction > 0 ? fitting.front() : fitting.back();
    if (onRow) {
        // The next one after the mark, round the row's end to its start.
        if (direction > 0) {
            const auto after = std::upper_bound(fitting.begin(), fitting.end(), rowIndex_);
            if (after != fitting.end()) wanted = *after;
        } else {
            const auto before = std::lower_bound(fitting.begin(), fitting.end(), rowIndex_);
            if (before != fitting.begin()) wanted = *(before - 1);
        }
    }
    place_ = Place::Row;
    rowIndex_ = wanted;
    cardId_ = ids[std::size_t(wanted)];
    // The card is said in words and the focus follows quietly: a screen
    // reader says nothing of a focus event for an object it takes for the
    // focused one already (the mark having waited on it, or the window
    // read again after a box), and the person must hear every N.
    asked_ = false;
    show();
    if (QWidget* card = target())
        if (QAccessibleInterface* read = QAccessible::queryAccessibleInterface(card))
            emit toSay(read->text(QAccessible::Name));
}

bool KeyboardPlay::tableMoved() {
    const Table& t = table_;
    const std::array<int, 5> now{t.TopCard, t.PlayerCount, int(t.PlayersTurn), t.SevenDraw,
                                 int(t.HasDrawn)};
    return std::exchange(lastMove_, now) != now;
}

void KeyboardPlay::waitOnPlayable() {
    const Table& t = table_;
    if (!t.PlayersTurn) return;
    const std::vector<int> ids = personsRowOnScreen(t);
    const bool onFitting = place_ == Place::Row && mayLay(t, Side::Person, cardId_) &&
                           std::find(ids.begin(), ids.end(), cardId_) != ids.end();
    if (onFitting) return;
    const auto fitting =
        std::find_if(ids.begin(), ids.end(), [&t](int id) { return mayLay(t, Side::Person, id); });
    if (fitting != ids.end()) {
        place_ = Place::Row;
        cardId_ = *fitting;
    } else if (!t.HasDrawn && t.NextDraw != 0) {
        place_ = Place::Deck;
    } else if (mayPass()) {
        place_ = Place::Pass;
    }
}
