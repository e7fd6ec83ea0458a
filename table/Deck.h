#pragma once
// Shuffle, deal and draw.
#include "Table.h"

enum class Side { Person, Computer };

void ShuffleDeck(Table& t);
void DealRound(Table& t);
void DrawCard(Table& t, Side side);
void AdvanceDeck(Table& t);
void RecycleDeck(Table& t);
