#pragma once
// Round end, scoring and the game limit.
#include "Table.h"

int cardPoints(int value);
void EndRoundPersonOut(Table& t);
void EndRoundComputerOut(Table& t);
void NextRound(Table& t);
// The limit items of the options menu; false (and a message) when refused.
bool ChangeGameLimit(Table& t, int limit);
