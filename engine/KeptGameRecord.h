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

// The cards the window marks as just arrived: those the person drew in the
// last move (by id, bit n for card n), and the pile display's slot (1-3) of
// a card the computer just laid, 0 for none. Kept with the game so that it
// comes back as it was seen.
struct CardMarks {
    std::uint64_t drawn = 0;
    int pileSlot = 0;
    bool operator==(const CardMarks&) const = default;
};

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
