#pragma once
// The hidden three-key sequence that shows the computer's cards.
#include "Table.h"

// One typed character (not Escape); ignored outside a game.
void RevealKey(Table& t, char32_t key);
