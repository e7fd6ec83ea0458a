#include "KeptGameRecord.h"

namespace {

// A round reseeds at its shuffle and draws a few hundred numbers after it;
// a count far beyond is no game's, and replaying it would take long.
constexpr std::uint64_t kMostDrawnSinceSeed = 1u << 24;
// Card ids run from 1 to 52: bit 0 and the bits above 52 are never marks.
constexpr std::uint64_t kCardBits = ((std::uint64_t(1) << kCardCount) - 1) << 1;

} // namespace

void writeKeptGame(const Table& t, const GeneratorPosition& generator, bool strongOpponent,
                   const HandClues& computerClues, const HandClues& personClues,
                   std::vector<std::uint8_t>& out, const CardMarks& marks) {
    beginRecord(out);
    RecordWriter body(out);
    writeTableFields(body, t);
    body.u32(generator.seed);
    body.u64(generator.drawn);
    body.flag(strongOpponent);
    computerClues.save(body);
    personClues.save(body);
    computerClues.savePile(body);
    personClues.savePile(body);
    body.i32(t.RoundsPlayed);
    body.i32(t.HintsUsed);
    body.i32(t.GameStartSeconds);
    body.u64(marks.drawn);
    body.u8(std::uint8_t(marks.pileSlot));
    sealRecord(out);
}

RecordFault readKeptGame(std::span<const std::uint8_t> bytes, Table& t, KeptExtras& extras) {
    std::span<const std::uint8_t> body;
    std::uint32_t version = 0;
    if (const RecordFault fault = openRecord(bytes, body, RecordName::GameInProgress, &version);
        fault != RecordFault::None)
        return fault;
    RecordReader in(body);
    Table table = t;
    KeptExtras read;
    if (!readTableFields(in, table)) return RecordFault::Malformed;
    read.generator.seed = in.u32();
    read.generator.drawn = in.u64();
    read.strongOpponent = in.flag();
    if (!read.computerClues.restore(in) || !read.personClues.restore(in))
        return RecordFault::Malformed;
    // A record from before the pile was kept ends here.
    if (in.ok() && (version > 2 || !in.atEnd()) &&
        (!read.computerClues.restorePile(in) || !read.personClues.restorePile(in)))
        return RecordFault::Malformed;
    // One from before the game's own tally was kept ends here: its rounds
    // and hints count from the restart. Version 3 always holds it.
    if (in.ok() && (version > 2 || !in.atEnd())) {
        table.RoundsPlayed = in.i32();
        table.HintsUsed = in.i32();
        table.GameStartSeconds = in.i32();
        if (table.RoundsPlayed < 0 || table.HintsUsed < 0) return RecordFault::Malformed;
    } else {
        table.RoundsPlayed = 0;
        table.HintsUsed = 0;
        table.GameStartSeconds = table.SecondsPlayed;
    }
    if (version > 2) {
        read.marks.drawn = in.u64();
        read.marks.pileSlot = in.u8();
        if ((read.marks.drawn & ~kCardBits) != 0 || read.marks.pileSlot > 3) in.fail();
    }
    if (!in.ok() || !in.atEnd() || read.generator.drawn > kMostDrawnSinceSeed ||
        !soundGameInProgress(table))
        return RecordFault::Malformed;
    t = table;
    extras = read;
    return RecordFault::None;
}
