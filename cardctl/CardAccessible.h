#pragma once
// What a card says to a screen reader: its face in Greek words and, after
// it, where it lies; a card that can ever be pressed is a button for its
// whole life, unavailable while it cannot be pressed, with a press action
// while it can; any other card is a picture.
#include "CardTypes.h"

#include <QString>

// "Ρήγας κούπα", "Άσσος σπαθί", "Κλειστό φύλλο".
QString spokenCard(TCardState state, TCardSuit suit, int value);

// Makes Qt ask this file for the accessible interface of every TCards;
// called by the card's constructor, does its work once.
void installCardAccessibility();
