#pragma once
// The suit an Ace names lasts while the Ace is on the pile: the rules read
// it from the card on top. Once the card leaves the pile it is an Ace of its
// own suit again, so that every deck and every deal holds one Ace of each.
#include "Table.h"

// The Ace id, just laid, stands for suit from now on.
void NameAceSuit(Table& t, int id, TCardSuit suit);
// The card, leaving the pile, shows its own face again.
void RestoreOwnSuit(Table& t, int id);
