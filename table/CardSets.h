#pragma once
// Which cards lie where, as sets of card ids: for those that compare one
// table with the next (the movements, the marks of the cards just moved).
#include "Deck.h"

#include <bitset>

using CardIds = std::bitset<kCardCount + 1>;

inline CardIds handIds(const std::array<std::uint8_t, kCardCount + 1>& hand, int count) {
    CardIds ids;
    for (int i = 1; i <= count; ++i)
        if (const int id = hand[std::size_t(i)]; id >= 1 && id <= kCardCount)
            ids.set(std::size_t(id));
    return ids;
}

inline CardIds heldIds(const Table& t) {
    return handIds(t.PlayerHand, t.PlayerCount) | handIds(t.ComputerHand, t.ComputerCount);
}

inline CardIds deckIds(const Table& t) {
    CardIds ids;
    forEachDeckCard(t, [&ids](int id) { ids.set(std::size_t(id)); });
    return ids;
}

// Every card dealt that is neither held nor still to be drawn lies on the pile.
inline CardIds pileIds(const Table& t) {
    if (!t.Cards[1].OnTable) return {};
    CardIds all;
    all.set();
    all.reset(0);
    return all & ~heldIds(t) & ~deckIds(t);
}

// A deal leaves the table in this state and no move ever does: the first
// move takes card 15 off the top or card 16 off the deck.
inline bool freshDeal(const Table& t) {
    return t.Cards[1].OnTable && !t.DeckRecycled && t.NextDraw == 16 && t.TopCard == 15 &&
           t.PlayerCount + t.ComputerCount == 14 && t.PileShown == 1;
}

// `t` is a deal that `was` is not: a fresh deal after anything but the same
// fresh deal (a render again of one table is no new deal).
inline bool newDeal(const Table& was, const Table& t) {
    if (!freshDeal(t)) return false;
    if (!freshDeal(was)) return true;
    for (int id = 1; id <= 16; ++id)
        if (was.Cards[id].Suit != t.Cards[id].Suit || was.Cards[id].Value != t.Cards[id].Value)
            return true;
    return false;
}

// A mark of the deal: values never change within a deal (an Ace's suit
// does), and a new shuffle all but surely moves some.
inline std::uint64_t dealtFaces(const Table& t) {
    std::uint64_t hash = 14695981039346656037ull;
    for (int id = 1; id <= kCardCount; ++id)
        hash = (hash ^ std::uint64_t(t.Cards[std::size_t(id)].Value)) * 1099511628211ull;
    return hash;
}
