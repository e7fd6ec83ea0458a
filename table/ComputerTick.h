#pragma once
// The computer's move, one per tick of the one-second timer: its rules
// choose, its seat makes the moves, until it lays or passes.
#include "Table.h"

void Timer1Timer(Table& t);
