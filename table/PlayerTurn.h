#pragma once
// The person's clicks on cards and the pass button.
#include "Table.h"

// A click on card id (1..52); clicks on the table itself never get here.
void FormClick(Table& t, int cardId);
void passbClick(Table& t);

// May the card in the person's hand be laid on the top card (suit, value or
// Ace), before the seven-chain and Ace-on-Ace refusals?
bool matchesTop(const Table& t, int cardId);
