#pragma once
// What a card says to a screen reader: its face in Greek words. The card
// control (TCards) tells it, with where the card lies.
#include "CardTypes.h"

#include <QString>

// "Ρήγας κούπα", "Άσος σπαθί", "Κλειστό φύλλο".
QString spokenCard(TCardState state, TCardSuit suit, int value);
