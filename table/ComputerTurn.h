#pragma once
// The computer's move, one per tick of the one-second timer.
#include "Table.h"

void Timer1Timer(Table& t);
