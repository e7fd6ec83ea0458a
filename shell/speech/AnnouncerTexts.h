#pragma once
// What the game says to a listener about the table, as functions of the
// table alone: the computer's move with the suit of every card it names,
// the deal, the whole table in one breath on demand, and the hint.
#include "table/Seat.h"
#include "table/Table.h"

#include <QString>

// "Ρήγας κούπα", as the card itself says it.
QString spokenFace(const CardSlot& card);
// The same after a verb: "Ρήγα κούπα", "Άσο σπαθί".
QString spokenFaceAfterVerb(const CardSlot& card);
// The top card of the pile; an Ace shows the suit it asks for.
QString spokenTop(const Table& t);
// The computer's message line for the ear: the card it laid named with its
// suit, single draws counted, a space wherever the line runs words together.
// Called while the card it laid is still the top of the pile.
QString spokenComputerMove(const QString& line, const Table& t);
// At a deal: the top card and whose turn it is.
QString spokenDeal(const Table& t);
// On demand: the top card, whose turn it is, the cards each side holds,
// the scores and the game limit.
QString spokenTable(const Table& t);
// On demand: the cards of the person's row that fit the top card, each with
// its place, then the whole row left to right: "Ταιριάζει: Ντάμα κούπα,
// θέση 3. Στο χέρι: Δυάρι σπαθί, Τεσσάρι καρό, Ντάμα κούπα."
QString spokenHand(const Table& t);
// The hint on the message line, naming a card as every spoken text does:
// "Συμβουλή: ρίξε Εννιάρι μπαστούνι".
QString hintText(const Table& t, const SeatMove& move);
