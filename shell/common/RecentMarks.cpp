#include "common/RecentMarks.h"

#include "table/Deck.h"

#include <bitset>
#include <tuple>

namespace {

using Ids = std::bitset<kCardCount + 1>;

Ids handIds(const std::array<std::uint8_t, kCardCount + 1>& hand, int count) {
    Ids ids;
    for (int i = 1; i <= count; ++i)
        if (const int id = hand[std::size_t(i)]; id >= 1 && id <= kCardCount)
            ids.set(std::size_t(id));
    return ids;
}

// Every card dealt that is neither held nor still to be drawn lies on the pile.
Ids pileIds(const Table& t) {
    if (!t.Cards[1].OnTable) return {};
    Ids all;
    all.set();
    all.reset(0);
    forEachDeckCard(t, [&all](int id) { all.reset(std::size_t(id)); });
    return all & ~handIds(t.PlayerHand, t.PlayerCount) & ~handIds(t.ComputerHand, t.ComputerCount);
}

// A deal leaves the table in this state and no move ever does: the first
// move takes card 15 off the top or card 16 off the deck.
bool freshDeal(const Table& t) {
    return t.Cards[1].OnTable && !t.DeckRecycled && t.NextDraw == 16 && t.TopCard == 15 &&
           t.PlayerCount + t.ComputerCount == 14 && t.PileShown == 1;
}

bool sameDeal(const Table& a, const Table& b) {
    for (int id = 1; id <= 16; ++id)
        if (a.Cards[id].Suit != b.Cards[id].Suit || a.Cards[id].Value != b.Cards[id].Value)
            return false;
    return true;
}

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
    const bool dealt = freshDeal(t) && !(freshDeal(was) && sameDeal(was, t));
    if (dealt || !t.GameActive) {
        marks_ = {};
    } else if (moveKey(was) != moveKey(t)) {
        const Ids wasPerson = handIds(was.PlayerHand, was.PlayerCount);
        marks_.drawn = (handIds(t.PlayerHand, t.PlayerCount) & ~wasPerson).to_ullong();
        const Ids laidByComputer = pileIds(t) & ~pileIds(was) & ~wasPerson;
        marks_.pileSlot = laidByComputer[std::size_t(t.TopCard)] ? t.PileShown : 0;
    }
    *was_ = t;
}

void RecentMarks::resume(const Table& t, const CardMarks& marks) {
    was_ = t;
    marks_ = marks;
}
