#pragma once
// The computer's way of choosing, for whichever seat it plays: a fixed order
// of rules over its own hand, the top card and the other side's card count.
#include "Seat.h"

// The next move the rules make for side, which must be the side to play.
SeatMove ruleChoice(const Table& t, Side side);
