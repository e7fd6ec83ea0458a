#include "HandClues.h"

#include <algorithm>

namespace {

bool freshDeal(const SeatView& view) {
    return view.PlayerCount == 7 && view.ComputerCount == 7 && view.TopCard == 15 &&
           view.NextDraw == 16 && !view.DeckRecycled;
}

} // namespace

bool fitsClue(const HandClue& clue, const CardFace& card) {
    switch (clue.kind) {
    case ClueKind::NoSeven:
        return card.Value == 7;
    case ClueKind::LongestSuit:
        return card.Value != 1 && card.Suit == clue.suit;
    case ClueKind::NoPlainFit:
        if (card.Value == 1) return false;
        break;
    case ClueKind::NoSuitFit:
        return card.Value != 1 && card.Suit == clue.suit;
    case ClueKind::NoHigher:
        return card.Suit == clue.suit && (card.Value == 8 || card.Value > clue.value);
    case ClueKind::NoFit:
        if (card.Value == 1) return clue.value != 1;
        break;
    }
    return card.Suit == clue.suit || card.Value == clue.value;
}

void HandClues::forget() {
    count_ = 0;
    received_ = 7;
}

void HandClues::add(ClueKind kind, const CardFace& top, int receivedBefore) {
    if (count_ == kMostClues) return;
    clues_[count_++] = {kind, top.Suit, top.Value, receivedBefore};
}

bool isHabit(ClueKind kind) {
    return kind == ClueKind::NoPlainFit || kind == ClueKind::NoSuitFit ||
           kind == ClueKind::NoHigher;
}

void HandClues::checkHabits(const CardFace& laid, int receivedNow) {
    // Only a clue with nothing received since is sure to have covered the card.
    for (int k = count_ - 1; k >= 0 && clues_[k].receivedBefore == receivedNow; --k)
        if (isHabit(clues_[k].kind) && fitsClue(clues_[k], laid)) {
            ++habitBreaks_;
            return;
        }
}

int HandClues::heldAt(int i, int handCount) const {
    return std::max(0, handCount - (received_ - clues_[i].receivedBefore));
}

void HandClues::observe(const SeatView& view) {
    const Side other = view.side == Side::Person ? Side::Computer : Side::Person;
    const bool newRound = !started_ || view.side != side_ || view.GameActive != active_ ||
                          view.PlayerScore != playerScore_ ||
                          view.ComputerScore != computerScore_ ||
                          (freshDeal(view) && (top_ != view.TopCard || otherCount_ != 7));
    if (!started_ || view.side != side_) habitBreaks_ = 0;
    if (newRound) {
        forget();
    } else if (active_ && (personToMove_ ? Side::Person : Side::Computer) == other) {
        // The other side moved: one lay at most, and the draws it made.
        const bool laid = view.TopCard != top_;
        const int received = view.otherHandCount - otherCount_ + (laid ? 1 : 0);
        const bool chainOwed = sevenCount_ > 0 && topFace_.Value == 7;
        const bool answered =
            laid && view.Cards[view.TopCard].Value == 7 && view.SevenCount > sevenCount_;
        int paid = 0;
        if (chainOwed && !answered && received > 0) {
            if (sevenDraw_ == 2 * sevenCount_) add(ClueKind::NoSeven, topFace_, received_);
            paid = view.SevenCount > 0 && !laid ? sevenDraw_ - view.SevenDraw
                                                : std::min(sevenDraw_, received);
            paid = std::clamp(paid, 0, received);
        }
        if (received - paid > 0) add(ClueKind::NoFit, topFace_, received_ + paid);
        const bool stillToMove = (view.PlayersTurn ? Side::Person : Side::Computer) == other;
        // A pass speaks for the whole hand, the card just drawn included.
        if (!laid && !stillToMove && view.GameActive)
            add(ClueKind::NoFit, topFace_, received_ + received);
        if (laid) checkHabits(view.Cards[view.TopCard], received_ + received);
        // An Ace speaks for the hand left after it, any card just drawn included.
        if (laid && view.Cards[view.TopCard].Value == 1 && view.GameActive) {
            add(ClueKind::NoPlainFit, topFace_, received_ + received);
            add(ClueKind::LongestSuit, view.Cards[view.TopCard], received_ + received);
        }
        // Which ordinary card it laid: a side nearly out is played against
        // rather than by habit, and a 7 may be laid for the chain alone.
        const CardFace& now = view.Cards[view.TopCard];
        const int ownCount = view.side == Side::Person ? view.PlayerCount : view.ComputerCount;
        if (laid && !chainOwed && view.GameActive && now.Value != 1 && now.Value != 7 &&
            ownCount >= 3) {
            if (now.Suit != topFace_.Suit)
                add(ClueKind::NoSuitFit, topFace_, received_ + received);
            else if (now.Value != 8)
                add(ClueKind::NoHigher, now, received_ + received);
        }
        received_ += std::max(0, received);
    }
    started_ = true;
    side_ = view.side;
    active_ = view.GameActive;
    personToMove_ = view.PlayersTurn;
    playerScore_ = view.PlayerScore;
    computerScore_ = view.ComputerScore;
    otherCount_ = view.otherHandCount;
    top_ = view.TopCard;
    topFace_ = view.Cards[view.TopCard];
    sevenCount_ = view.SevenCount;
    sevenDraw_ = view.SevenDraw;
}
