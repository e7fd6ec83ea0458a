#pragma once
// Starting and ending games; the shell asks the questions and the name.
#include "Table.h"

#include <string>
#include <string_view>

// "η" for names ending in Α Η Ι α η or Latin A H I a h i, else "ο".
std::string articleFor(std::string_view name);

// True when the next start must ask for the name (no game finished since
// start-up or since the last new player).
bool needsName(const Table& t);

// Files the name in the roster (first game of a player); name not empty.
void fileName(Table& t, const std::string& name);

// "Αρχή": from the scores to the first deal. PlayerName is set.
void StartGame(Table& t);

// "Τέλος" answered Yes: the game counts for nobody.
void StopGame(Table& t);

// "Νέος παίκτης" once any running game is given up: forget the player.
void ForgetPlayer(Table& t);
