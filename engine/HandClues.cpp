/*
 * Works out from the other side's moves which cards its hand probably lacks or favours. observe
 * compares each view with the one kept from before, turns the difference into cards received and
 * laid, and adds clues stamped with the cards received by then; from that stamp heldAt tells how
 * much of the hand a clue still covers. Views must therefore come in the order of play. save and
 * restore carry the clues and the last view, savePile and restorePile the faces seen on the pile.
 */
#include "HandClues.h"

#include <algorithm>

namespace {

// Two hands of 7 make 14 cards, so the fifteenth lies on top and the sixteenth is drawn next.
bool freshDeal(const SeatView& view) {
    return view.PlayerCount == 7 && view.ComputerCount == 7 && view.TopCard == 15 &&
           view.NextDraw == 16 && !view.DeckRecycled;
}

} // namespace

// True for a card the clue speaks of: one the hand should lack or, for LongestSuit, one of the
// favoured suit. The kinds that break out of the switch share the test at the end.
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
        // For a 10 these are the jack, queen, king and 8 of the suit, but not the 9.
        return card.Suit == clue.suit && (card.Value == 8 || card.Value > clue.value);
    case ClueKind::NoFit:
        // An Ace is taken to fit any top card except another Ace.
        if (card.Value == 1) return clue.value != 1;
        break;
    }
    return card.Suit == clue.suit || card.Value == clue.value;
}

// received_ starts at the seven cards dealt. habitBreaks_ stays, as it is gathered over several
// rounds.
void HandClues::forget() {
    count_ = 0;
    pileFaces_ = 0;
    pileKnown_ = false;
    received_ = 7;
}

// When the list is full, new clues are dropped and the older ones kept.
void HandClues::add(ClueKind kind, const CardFace& top, int receivedBefore) {
    if (count_ == kMostClues) return;
    clues_[count_++] = {kind, top.Suit, top.Value, receivedBefore};
}

bool isHabit(ClueKind kind) {
    return kind == ClueKind::NoPlainFit || kind == ClueKind::NoSuitFit ||
           kind == ClueKind::NoHigher;
}

// Counts one break at most for a lay, however many clues it goes against.
void HandClues::checkHabits(const CardFace& laid, int receivedNow) {
    // Only a clue with nothing received since is sure to have covered the card.
    for (int k = count_ - 1; k >= 0 && clues_[k].receivedBefore == receivedNow; --k)
        if (isHabit(clues_[k].kind) && fitsClue(clues_[k], laid)) {
            ++habitBreaks_;
            return;
        }
}

// Cards received since the clue are taken to be still in hand, which gives the least number left
// from then: 6 in hand and 2 received since leave 4.
int HandClues::heldAt(int i, int handCount) const {
    return std::max(0, handCount - (received_ - clues_[i].receivedBefore));
}

void HandClues::observe(const SeatView& view) {
    const Side other = view.side == Side::Person ? Side::Computer : Side::Person;
    // A fresh deal counts as new only if the top card or hand count differs from the last view, so
    // seeing the same opening twice does not start over.
    const bool newRound = !started_ || view.side != side_ || view.GameActive != active_ ||
                          view.PlayerScore != playerScore_ ||
                          view.ComputerScore != computerScore_ ||
                          (freshDeal(view) && (top_ != view.TopCard || otherCount_ != 7));
    // Habits belong to the side being watched, so a new round alone does not clear them.
    if (!started_ || view.side != side_) habitBreaks_ = 0;
    if (newRound) {
        forget();
        // The pile is fully known only when watched from the deal on.
        pileKnown_ = freshDeal(view);
    } else if (active_ && (personToMove_ ? Side::Person : Side::Computer) == other) {
        // The other side moved: one lay at most, and the draws it made.
        const bool laid = view.TopCard != top_;
        // A hand going from 5 to 6 with a card laid has received 6 - 5 + 1 = 2.
        const int received = view.otherHandCount - otherCount_ + (laid ? 1 : 0);
        const bool chainOwed = sevenCount_ > 0 && topFace_.Value == 7;
        const bool answered =
            laid && view.Cards[view.TopCard].Value == 7 && view.SevenCount > sevenCount_;
        int paid = 0;
        if (chainOwed && !answered && received > 0) {
            // Two cards are owed for each 7. Only while the whole debt is open does drawing speak
            // for the hand as it was before, hence the stamp without the new cards.
            if (sevenDraw_ == 2 * sevenCount_) add(ClueKind::NoSeven, topFace_, received_);
            // If the chain still stands and nothing was laid, the fall in the debt is what was
            // paid: from 4 to 1 makes 3. Otherwise the cards received count towards it, up to the
            // full debt.
            paid = view.SevenCount > 0 && !laid ? sevenDraw_ - view.SevenDraw
                                                : std::min(sevenDraw_, received);
            paid = std::clamp(paid, 0, received);
        }
        // Cards beyond the debt were drawn for want of a fit, by a hand that already held the paid
        // ones.
        if (received - paid > 0) add(ClueKind::NoFit, topFace_, received_ + paid);
        const bool stillToMove = (view.PlayersTurn ? Side::Person : Side::Computer) == other;
        // A pass speaks for the whole hand, the card just drawn included.
        if (!laid && !stillToMove && view.GameActive)
            add(ClueKind::NoFit, topFace_, received_ + received);
        // Done before this lay adds clues of its own, so it is held only against earlier ones.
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
            // A 9 of hearts on a 9 of clubs suggests no clubs to lay; a 10 of clubs on a 6 of
            // clubs suggests no higher club and no 8.
            if (now.Suit != topFace_.Suit)
                add(ClueKind::NoSuitFit, topFace_, received_ + received);
            else if (now.Value != 8)
                add(ClueKind::NoHigher, now, received_ + received);
        }
        // Raised only now, as the stamps above are reckoned from the old total.
        received_ += std::max(0, received);
    }
    if (view.GameActive && view.TopCard != 0) {
        const CardFace& top = view.Cards[view.TopCard];
        // One bit for each face. An Ace is filed under its own suit where the view gives one, as
        // its Suit may differ.
        pileFaces_ |= 1ull << faceBit(view.AceOwnSuit[view.TopCard].value_or(top.Suit), top.Value);
    }
    // Kept last, since everything above compares with the view before.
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

// The order and widths written here are the format; restore must read them in the same way.
void HandClues::save(RecordWriter& out) const {
    out.i32(count_);
    for (int i = 0; i < count_; ++i) {
        out.u8(std::uint8_t(clues_[i].kind));
        out.u8(clues_[i].suit);
        out.u8(std::uint8_t(clues_[i].value));
        out.i32(clues_[i].receivedBefore);
    }
    for (int value : {received_, habitBreaks_, otherCount_, top_, sevenCount_, sevenDraw_})
        out.i32(value);
    for (bool value : {started_, side_ == Side::Person, active_, personToMove_})
        out.flag(value);
    out.i64(playerScore_);
    out.i64(computerScore_);
    out.u8(topFace_.Suit);
    out.u8(std::uint8_t(topFace_.Value));
}

// Reads into a separate object and takes it over only after all checks, so a refused record
// changes nothing here.
bool HandClues::restore(RecordReader& in) {
    HandClues read;
    read.count_ = in.i32();
    if (read.count_ < 0 || read.count_ > kMostClues) return false;
    for (int i = 0; i < read.count_ && in.ok(); ++i) {
        HandClue& clue = read.clues_[i];
        const std::uint8_t kind = in.u8();
        const std::uint8_t suit = in.u8();
        clue.value = in.u8();
        clue.receivedBefore = in.i32();
        // Takes NoHigher as the last kind; one added after it would be refused.
        if (kind > std::uint8_t(ClueKind::NoHigher) || suit > csSpades || clue.value > 13 ||
            clue.receivedBefore < 0)
            return false;
        clue.kind = ClueKind(kind);
        clue.suit = TCardSuit(suit);
    }
    for (int* value : {&read.received_, &read.habitBreaks_, &read.otherCount_, &read.top_,
                       &read.sevenCount_, &read.sevenDraw_})
        *value = in.i32();
    bool person = false;
    for (bool* value : {&read.started_, &person, &read.active_, &read.personToMove_})
        *value = in.flag();
    read.side_ = person ? Side::Person : Side::Computer;
    read.playerScore_ = in.i64();
    read.computerScore_ = in.i64();
    const std::uint8_t suit = in.u8();
    read.topFace_.Value = in.u8();
    read.topFace_.Suit = TCardSuit(suit);
    // A clue can only speak of cards received by then; heldAt counts on it.
    if (!in.ok() || read.received_ < 0 || read.habitBreaks_ < 0 || suit > csSpades || read.topFace_.Value > 13)
        return false;
    for (int i = 0; i < read.count_; ++i)
        if (read.clues_[i].receivedBefore > read.received_) return false;
    *this = read;
    return true;
}

void HandClues::savePile(RecordWriter& out) const {
    out.u64(pileFaces_);
    out.flag(pileKnown_);
}

// Belongs after restore, which replaces the whole object, pile included. A bit beyond the last
// card refuses the record, and nothing is stored until both values are read.
bool HandClues::restorePile(RecordReader& in) {
    const std::uint64_t faces = in.u64();
    const bool known = in.flag();
    if (!in.ok() || faces >> kCardCount != 0) return false;
    pileFaces_ = faces;
    pileKnown_ = known;
    return true;
}
