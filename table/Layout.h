#pragma once
// Hands, the pile display and the row layout.
#include "Table.h"

#include <vector>

// Gives the 52 cards their faces by id and places the pile display; the
// last step of the main window's creation.
void CreateCardControls(Table& t);

// The caller has stored the new card at count + 1 and set its face and
// visibility; these count it and lay the row out again.
void AddToPlayerHand(Table& t);
void AddToComputerHand(Table& t);

// Remove the first occurrence of id, keeping the order of the rest; the row
// is not laid out again until the next card is added.
void RemoveFromPlayerHand(Table& t, int id);
void RemoveFromComputerHand(Table& t, int id);

void ShowComputerHand(Table& t, bool faceUp);
void PushPile(Table& t, TCardSuit suit, int value);

// A new back design: the deck-stack images and all 52 cards take BackStyle.
void ApplyBackStyle(Table& t);

// As the card widget does: a back design outside 1..13 is ignored.
void setBackDesign(CardSlot& card, int style);

// Left edge of a row of n cards on a window of the given width.
int rowStep(int n);
int rowStart(int n, int formWidth);

// The person's cards as the row shows them, left to right (two at one place
// in the hand's order), for whatever walks or names the row.
std::vector<int> personsRowOnScreen(const Table& t);
