#pragma once
// The whole of a game in progress as one record: the table's fields, where
// the generator stands, the opponent chosen and what the strong computer
// (and the hint) had learnt. Read all or nothing.
#include "HandClues.h"
#include "table/GameRecord.h"
#include "table/Random.h"

#include <cstdint>
#include <span>
#include <vector>

struct KeptExtras {
    GeneratorPosition generator;
    bool strongOpponent = false;
    HandClues computerClues, personClues;
    CardMarks marks; // none in a record of version 2
};

// Replaces out's contents; reuses its room, so saving again allocates nothing.
void writeKeptGame(const Table& t, const GeneratorPosition& generator, bool strongOpponent,
                   const HandClues& computerClues, const HandClues& personClues,
                   std::vector<std::uint8_t>& out, const CardMarks& marks = {});

// Changes t's game fields (not its services or roster) and extras only when
// the record is whole and is a game that can go on.
RecordFault readKeptGame(std::span<const std::uint8_t> bytes, Table& t, KeptExtras& extras);
