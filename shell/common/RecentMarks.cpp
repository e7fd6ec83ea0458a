/*
 * Derives the marks by comparing each table with a copy of the one last followed; the first table
 * is only stored.
 */
#include "common/RecentMarks.h"

#include "table/CardSets.h"

#include <tuple>

namespace {

// While these stay equal no move has happened, so a repeated render keeps the marks.
auto moveKey(const Table& t) {
    return std::tuple(t.PlayerCount, t.ComputerCount, t.TopCard, t.NextDraw, t.DeckListPos,
                      t.DeckRecycled, t.PlayersTurn, t.HasDrawn, t.SevenDraw, t.PileShown,
                      t.GameActive);
}

} // namespace

void RecentMarks::follow(const Table& t) {
    if (!was_) {
        was_ = t;
        return;
    }
    const Table& was = *was_;
    const bool dealt = newDeal(was, t);
    if (dealt || !t.GameActive) {
        marks_ = {};
    } else if (moveKey(was) != moveKey(t)) {
        const CardIds wasPerson = handIds(was.PlayerHand, was.PlayerCount);
        marks_.drawn = (handIds(t.PlayerHand, t.PlayerCount) & ~wasPerson).to_ullong();
        // New on the pile and not from the person's hand; if the top card is not among these, the
        // slot is 0.
        const CardIds laidByComputer = pileIds(t) & ~pileIds(was) & ~wasPerson;
        marks_.pileSlot = laidByComputer[std::size_t(t.TopCard)] ? t.PileShown : 0;
    }
    *was_ = t;
}

void RecentMarks::resume(const Table& t, const CardMarks& marks) {
    was_ = t;
    marks_ = marks;
}
