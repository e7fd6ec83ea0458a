#include "ComputerTick.h"

#include "ComputerRules.h"
#include "ComputerTurn.h"
#include "Seat.h"

void Timer1Timer(Table& t) {
    ++t.SecondsPlayed;
    if (!t.GameActive || t.PlayersTurn) return;
    ComputerTurnBegin(t);
    // The order of the rules is the computer's whole strategy; a tick goes on
    // until it lays or passes.
    for (;;) {
        const SeatMove move = ruleChoice(t, Side::Computer);
        applyMove(t, move);
        if (move.kind == MoveKind::Lay || move.kind == MoveKind::Pass) break;
    }
    ComputerTurnEnd(t);
}
