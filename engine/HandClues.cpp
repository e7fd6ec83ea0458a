#include "HandClues.h"

#include <algorithm>

namespace {

bool freshDeal(const Table& t) {
    return t.PlayerCount == 7 && t.ComputerCount == 7 && t.TopCard == 15 && t.NextDraw == 16 &&
           !t.DeckRecycled;
}

} // namespace

bool fitsClue(const HandClue& clue, const CardSlot& card) {
    if (clue.sevens) return card.Value == 7;
    if (card.Value == 1) return clue.value != 1;
    return card.Suit == clue.suit || card.Value == clue.value;
}

void HandClues::forget() {
    count_ = 0;
    received_ = 7;
}

void HandClues::add(bool sevens, const CardSlot& top, int receivedBefore) {
    if (count_ == kMostClues) return;
    clues_[count_++] = {sevens, top.Suit, top.Value, receivedBefore};
}

int HandClues::heldAt(int i, int handCount) const {
    return std::max(0, handCount - (received_ - clues_[i].receivedBefore));
}

void HandClues::observe(const SeatView& view) {
    const Table& t = view.table;
    const Side other = view.side == Side::Person ? Side::Computer : Side::Person;
    const bool newRound = !started_ || view.side != side_ || t.GameActive != active_ ||
                          t.PlayerScore != playerScore_ || t.ComputerScore != computerScore_ ||
                          (freshDeal(t) && (top_ != t.TopCard || otherCount_ != 7));
    if (newRound) {
        forget();
    } else if (active_ && (personToMove_ ? Side::Person : Side::Computer) == other) {
        // The other side moved: one lay at most, and the draws it made.
        const bool laid = t.TopCard != top_;
        const int received = view.otherHandCount - otherCount_ + (laid ? 1 : 0);
        const bool chainOwed = sevenCount_ > 0 && topFace_.Value == 7;
        const bool answered = laid && t.Cards[t.TopCard].Value == 7 && t.SevenCount > sevenCount_;
        int paid = 0;
        if (chainOwed && !answered && received > 0) {
            if (sevenDraw_ == 2 * sevenCount_) add(true, topFace_, received_);
            paid = t.SevenCount > 0 && !laid ? sevenDraw_ - t.SevenDraw
                                             : std::min(sevenDraw_, received);
            paid = std::clamp(paid, 0, received);
        }
        if (received - paid > 0) add(false, topFace_, received_ + paid);
        const bool stillToMove = (t.PlayersTurn ? Side::Person : Side::Computer) == other;
        // A pass speaks for the whole hand, the card just drawn included.
        if (!laid && !stillToMove && t.GameActive) add(false, topFace_, received_ + received);
        received_ += std::max(0, received);
    }
    started_ = true;
    side_ = view.side;
    active_ = t.GameActive;
    personToMove_ = t.PlayersTurn;
    playerScore_ = t.PlayerScore;
    computerScore_ = t.ComputerScore;
    otherCount_ = view.otherHandCount;
    top_ = t.TopCard;
    topFace_ = t.Cards[t.TopCard];
    sevenCount_ = t.SevenCount;
    sevenDraw_ = t.SevenDraw;
}
