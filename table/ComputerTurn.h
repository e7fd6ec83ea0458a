#pragma once
// The parts a move of the computer's seat is made of, whoever chooses them:
// the tick by the rules, the strong player by its search. Every part
// announces itself on the message line, so any player in that seat speaks
// with the same words.
#include "Table.h"

// A tick of the computer's seat: begin clears the message line, end names
// the side to play next. In between, one or more of the parts below.
void ComputerTurnBegin(Table& t);
void ComputerTurnEnd(Table& t);

// Draws all that a chain of sevens asks (fewer when the deck runs out).
void ComputerPayChain(Table& t);
// One card from the deck; false when nothing was drawn (empty deck, or the
// turn has drawn as much as a turn may).
bool ComputerDraw(Table& t);
bool ComputerMayDraw(const Table& t);
// Lays the card (an Ace naming suit) and ends the round when it was the last.
void ComputerLay(Table& t, int cardId, TCardSuit suit);
void ComputerPass(Table& t);
