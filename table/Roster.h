#pragma once
// The roster of up to ten players: entry 1 the current player, entry 2 the
// computer, then the others, most recently played first.
#include "Table.h"

#include <string_view>

// 0 files PlayerName as a new player; 2..RosterCount moves that entry to 1.
void PromotePlayer(Table& t, int index);
// Counts a finished game for the current player and the computer.
void RecordResult(Table& t, bool playerWon);
// First entry whose name equals name exactly, or 0.
int findPlayer(const Table& t, std::string_view name);
