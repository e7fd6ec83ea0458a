#pragma once
// Round end, scoring and the game limit.
#include "Table.h"

#include <array>
#include <cstdint>

int cardPoints(int value);
// What a hand left in it counts against its side as a round ends.
std::int64_t handPoints(const Table& t, const std::array<std::uint8_t, kCardCount + 1>& hand,
                        int count);
void EndRoundPersonOut(Table& t);
void EndRoundComputerOut(Table& t);
void NextRound(Table& t);
// The limit items of the options menu; false (and a message) when refused.
bool ChangeGameLimit(Table& t, int limit);
