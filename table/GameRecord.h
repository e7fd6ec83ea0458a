#pragma once
// A game in progress as bytes, so that it outlives the program: the table's
// own fields (not its services, and not the roster, which pl.dat keeps),
// inside an envelope with a name, a version and a checksum.
//
// Envelope: the record's name ("LiorkaKG" for a game in progress), version
// (u32), body length (u32), body, CRC-32 of everything before it (u32);
// numbers little-endian.
#include "RecordBytes.h"
#include "Table.h"

#include <cstdint>
#include <span>
#include <vector>

// The version this program writes of a game in progress (3: with the cards
// marked as just arrived), and the oldest it still reads. A game that ended
// is written as version 2, which every version since reads.
inline constexpr std::uint32_t kGameRecordVersion = 3;
inline constexpr std::uint32_t kOldestGameRecordVersion = 2;
inline constexpr std::uint32_t kEndedRecordVersion = 2;

// The kept game's file holds one of two records, told apart by their names.
// A game that ended stays there only until the save that counts it in pl.dat
// is known to have gone through.
enum class RecordName { GameInProgress, GameEnded };

// The cards the window marks as just arrived: those the person drew in the
// last move (by id, bit n for card n), and the pile display's slot (1-3) of
// a card the computer just laid, 0 for none. Kept with the game so that it
// comes back as it was seen.
struct CardMarks {
    std::uint64_t drawn = 0;
    int pileSlot = 0;
    bool operator==(const CardMarks&) const = default;
};

enum class RecordFault {
    None,
    Empty,        // no bytes at all
    Truncated,    // shorter than its envelope says, or not even an envelope
    OtherVersion, // a version this program does not read
    BadChecksum,
    Malformed, // whole and checked, yet not a game this program could go on with
};

// Clears out and writes the envelope's head; the body is appended after it.
void beginRecord(std::vector<std::uint8_t>& out, RecordName name = RecordName::GameInProgress);
// Fills in the body's length and appends the checksum.
void sealRecord(std::vector<std::uint8_t>& out);
// Checks the envelope; on success body is the part between head and checksum,
// and version (when given) the record's version. Another record's name is
// Malformed.
RecordFault openRecord(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t>& body,
                       RecordName name = RecordName::GameInProgress,
                       std::uint32_t* version = nullptr);

void writeTableFields(RecordWriter& out, const Table& t);
// Reads into t's game fields; t's services and roster stay. False when the
// bytes end early or a field is out of its range.
bool readTableFields(RecordReader& in, Table& t);

// A game that may go on: every id in range, no card in two places, counts
// within the hands, a round under way. The rules index by these without
// checking, so a record that fails here is never played.
bool soundGameInProgress(const Table& t);

std::uint32_t crc32(std::span<const std::uint8_t> bytes);
