#pragma once
// Shuffle, deal and draw.
#include "Table.h"

enum class Side { Person, Computer };

void ShuffleDeck(Table& t);
void DealRound(Table& t);
// False when no card at all can be drawn (every card but the top card is in
// a hand): then nothing moves.
bool DrawCard(Table& t, Side side);
void AdvanceDeck(Table& t);
void RecycleDeck(Table& t);
// After a lay on an exhausted deck the card that was on top is free again:
// bring it up as the deck card. Does nothing while a deck card is shown.
void RefillEmptyDeck(Table& t);

// Calls visit(id) for the deck card and each card still to come under it,
// in the order they will be drawn.
template <class Visit> void forEachDeckCard(const Table& t, Visit visit) {
    if (t.NextDraw == 0) return;
    visit(int(t.NextDraw));
    if (!t.DeckRecycled) {
        for (int id = t.NextDraw + 1; id <= kCardCount; ++id)
            visit(id);
    } else {
        for (int i = t.DeckListPos; i <= t.DeckListCount; ++i)
            visit(int(t.DeckList[std::size_t(i)]));
    }
}
