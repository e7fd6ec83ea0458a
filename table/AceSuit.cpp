/*
 * Swaps the suit on an Ace's face and keeps the first one aside, so naming twice still restores
 * it.
 */
#include "AceSuit.h"

void NameAceSuit(Table& t, int id, TCardSuit suit) {
    CardSlot& card = t.Cards[id];
    if (card.Suit == suit) return;
    if (!t.AceOwnSuit[id]) t.AceOwnSuit[id] = card.Suit;
    card.Suit = suit;
}

void RestoreOwnSuit(Table& t, int id) {
    std::optional<TCardSuit>& own = t.AceOwnSuit[id];
    if (!own) return;
    t.Cards[id].Suit = *own;
    own.reset();
}
