/*
 * Turns a table into bytes and back. Writing goes through beginRecord, writeTableFields and
 * sealRecord; reading goes through openRecord, readTableFields and soundGameInProgress. The format
 * carries no field names, so the write and read functions must handle the same fields in the same
 * order and widths. A bad value marks the reader as failed and reading goes on, so the outcome is
 * known only from in.ok() at the end. Range checks belong to the reading step, while rules that
 * tie fields to each other are mostly left to soundGameInProgress.
 */
#include "GameRecord.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <utility>

namespace {

using Magic = std::array<std::uint8_t, 8>;
constexpr Magic kInProgressMagic{'L', 'i', 'o', 'r', 'k', 'a', 'K', 'G'};
constexpr Magic kEndedMagic{'L', 'i', 'o', 'r', 'k', 'a', 'K', 'E'};
// 8 + 4 + 4 = 16 bytes for both kinds of record, as both names share one array type. With the
// checksum, the shortest possible record is 20 bytes.
constexpr std::size_t kHeadSize = kInProgressMagic.size() + 4 + 4;
constexpr std::size_t kChecksumSize = 4;
// Captions and names are short; a long one is no caption of this game.
constexpr std::size_t kLongestText = 1024;
// Far beyond any window, so that a position never overflows when drawn.
constexpr int kFarthest = 100000;
// An Ace on the pile that named no other suit than its own, or no Ace.
constexpr std::uint8_t kNoOwnSuit = 0xFF;

// Entry n is what the byte n becomes after eight shift steps of the reflected CRC-32. For n =
// 0x80, seven steps only shift it down to 1, and the eighth turns it into 0xEDB88320.
constexpr std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr auto kCrcTable = crcTable();

// Stores the low byte first whatever the machine's own order: 300 becomes 2C 01 00 00. The four
// bytes must already exist at the target.
void putU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(value >> (8 * i));
}

// The bytes are widened before shifting, because a plain uint8_t is promoted to signed int and a
// high byte of 0x80 or more would reach the sign bit.
std::uint32_t getU32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

void writeSlot(RecordWriter& out, const CardSlot& slot) {
    out.u8(slot.Suit);
    out.u8(std::uint8_t(slot.Value));
    out.u8(slot.State);
    out.u8(std::uint8_t(slot.CardBackStyle));
    out.flag(slot.Visible);
    out.i32(slot.Left);
    out.i32(slot.Top);
    out.flag(slot.OnTable);
}

// Takes 64-bit values so that scores, 32-bit fields and byte fields can all be compared without
// narrowing.
bool within(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value >= low && value <= high;
}

void readSlot(RecordReader& in, CardSlot& slot) {
    const std::uint8_t suit = in.u8();
    const std::uint8_t value = in.u8();
    const std::uint8_t state = in.u8();
    const std::uint8_t back = in.u8();
    slot.Visible = in.flag();
    slot.Left = in.i32();
    slot.Top = in.i32();
    slot.OnTable = in.flag();
    // Suit and state are unsigned bytes, so they are checked only from above. The slot is filled
    // even after a failure; its values count only if the reader is still ok.
    if (suit > csSpades || !within(value, 1, 13) || state > ctX || !within(back, 1, 13) ||
        !within(slot.Left, -kFarthest, kFarthest) || !within(slot.Top, -kFarthest, kFarthest))
        in.fail();
    slot.Suit = TCardSuit(suit);
    slot.Value = value;
    slot.State = TCardState(state);
    slot.CardBackStyle = back;
}

// Index 0 is never used and not stored. The whole array goes out, including entries beyond the
// current count, so the body keeps a fixed size here.
void writeIds(RecordWriter& out, const std::array<std::uint8_t, kCardCount + 1>& ids) {
    for (int i = 1; i <= kCardCount; ++i)
        out.u8(ids[i]);
}

void readIds(RecordReader& in, std::array<std::uint8_t, kCardCount + 1>& ids) {
    ids[0] = 0;
    for (int i = 1; i <= kCardCount; ++i) {
        ids[i] = in.u8();
        // Zero passes, since entries beyond a hand's count may be empty; soundGameInProgress
        // rejects a zero within the part in use.
        if (ids[i] > kCardCount) in.fail();
    }
}

// Returns the value even when it is out of range, so a caller must not index with it before
// in.ok() has been checked.
int readCount(RecordReader& in, int low, int high) {
    const std::int32_t value = in.i32();
    if (!within(value, low, high)) in.fail();
    return value;
}

void writeCaptions(RecordWriter& out, const TableCaptions& ui) {
    for (const std::string* text :
         {&ui.Label2, &ui.Labelst, &ui.Label3, &ui.poslab1, &ui.poslab2, &ui.sc1lab, &ui.sc2lab,
          &ui.Labplg, &ui.Labcomg, &ui.namlab, &ui.Button1})
        out.text(*text);
    for (bool shown :
         {ui.Label3Visible, ui.passbVisible, ui.LogoVisible, ui.DeckStackVisible, ui.Timer1Enabled})
        out.flag(shown);
    out.u8(std::uint8_t(ui.DeckStackBackStyle));
}

void readCaptions(RecordReader& in, TableCaptions& ui) {
    for (std::string* text :
         {&ui.Label2, &ui.Labelst, &ui.Label3, &ui.poslab1, &ui.poslab2, &ui.sc1lab, &ui.sc2lab,
          &ui.Labplg, &ui.Labcomg, &ui.namlab, &ui.Button1})
        *text = in.text(kLongestText);
    for (bool* shown : {&ui.Label3Visible, &ui.passbVisible, &ui.LogoVisible, &ui.DeckStackVisible,
                        &ui.Timer1Enabled})
        *shown = in.flag();
    ui.DeckStackBackStyle = in.u8();
    if (!within(ui.DeckStackBackStyle, 1, 13)) in.fail();
}

const Magic& magicOf(RecordName name) {
    return name == RecordName::GameEnded ? kEndedMagic : kInProgressMagic;
}

} // namespace

// Starting from all ones makes leading zero bytes change the result. No bytes at all give 0, and
// the ASCII text 123456789 gives 0xCBF43926.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes)
        c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void beginRecord(std::vector<std::uint8_t>& out, RecordName name) {
    out.clear();
    RecordWriter head(out);
    for (std::uint8_t b : magicOf(name))
        head.u8(b);
    head.u32(name == RecordName::GameEnded ? kEndedRecordVersion : kGameRecordVersion);
    head.u32(0); // the body's length, once it is known
}

// Needs a buffer begun by beginRecord, otherwise the length would wrap below zero. The length is
// filled in first because the checksum covers the head too.
void sealRecord(std::vector<std::uint8_t>& out) {
    putU32(out.data() + kInProgressMagic.size() + 4, std::uint32_t(out.size() - kHeadSize));
    // The checksum is computed as an argument, before its own four bytes are appended, so it never
    // covers itself.
    RecordWriter(out).u32(crc32(out));
}

RecordFault openRecord(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t>& body,
                       RecordName name, std::uint32_t* version) {
    if (bytes.empty()) return RecordFault::Empty;
    // From here on the head and checksum are known to fit, which keeps the fixed-offset reads in
    // bounds and the subtraction below from wrapping.
    if (bytes.size() < kHeadSize + kChecksumSize) return RecordFault::Truncated;
    const Magic& magic = magicOf(name);
    if (!std::equal(magic.begin(), magic.end(), bytes.begin())) return RecordFault::Malformed;
    const std::uint32_t found = getU32(bytes.data() + magic.size());
    const std::uint32_t newest =
        name == RecordName::GameEnded ? kEndedRecordVersion : kGameRecordVersion;
    // A game in progress may be version 2 or 3; for an ended game both bounds are 2.
    if (found < kOldestGameRecordVersion || found > newest) return RecordFault::OtherVersion;
    // Set before the length and checksum are checked, so it can be filled in even when a fault is
    // returned.
    if (version) *version = found;
    const std::uint32_t length = getU32(bytes.data() + magic.size() + 4);
    // With a stated length of 100, a record must be exactly 120 bytes: 110 is Truncated here, 121
    // is Malformed below.
    if (length > bytes.size() - kHeadSize - kChecksumSize) return RecordFault::Truncated;
    const std::size_t checked = kHeadSize + length;
    if (bytes.size() != checked + kChecksumSize) return RecordFault::Malformed;
    if (crc32(bytes.first(checked)) != getU32(bytes.data() + checked))
        return RecordFault::BadChecksum;
    // A view into the caller's bytes, not a copy: they must outlive its use.
    body = bytes.subspan(kHeadSize, length);
    return RecordFault::None;
}

void writeTableFields(RecordWriter& out, const Table& t) {
    for (int id = 1; id <= kCardCount; ++id)
        writeSlot(out, t.Cards[id]);
    for (int i = 1; i <= 3; ++i)
        writeSlot(out, t.PileCards[i]);
    for (int id = 1; id <= kCardCount; ++id)
        out.u8(t.AceOwnSuit[id] ? std::uint8_t(*t.AceOwnSuit[id]) : kNoOwnSuit);
    writeIds(out, t.PlayerHand);
    writeIds(out, t.ComputerHand);
    writeIds(out, t.DeckList);
    for (int value : {t.PlayerCount, t.ComputerCount, t.TopCard, t.NextDraw, t.DeckListPos,
                      t.DeckListCount, t.PileShown, t.SevenCount, t.SevenDraw, t.ComputerTurnDraws,
                      int(t.ChosenSuit), t.GameLimit, t.PlayerGames, t.ComputerGames, t.BackStyle,
                      t.FormWidth, t.FormHeight, t.PileX, t.PileY})
        out.i32(value);
    for (bool value : {t.DeckRecycled, t.PlayerStarts, t.PlayersTurn, t.HasDrawn,
                       t.ComputerHasDrawn, t.GameActive, t.CheatOn, t.StatsDirty})
        out.flag(value);
    out.i64(t.PlayerScore);
    out.i64(t.ComputerScore);
    out.i32(t.TableColor);
    out.i32(t.SecondsPlayed);
    out.text(t.PlayerName);
    out.text(t.ArticleLetter);
    out.u8(std::uint8_t(t.KeyBuf.size()));
    for (char32_t key : t.KeyBuf)
        out.u32(key);
    writeCaptions(out, t.ui);
}

// Writes straight into t, so on false t may already hold part of the record.
bool readTableFields(RecordReader& in, Table& t) {
    for (int id = 1; id <= kCardCount; ++id)
        readSlot(in, t.Cards[id]);
    t.Cards[0] = CardSlot{};
    for (int i = 1; i <= 3; ++i)
        readSlot(in, t.PileCards[i]);
    t.PileCards[0] = CardSlot{};
    // Cleared first because cards marked kNoOwnSuit are skipped below and would otherwise keep an
    // earlier suit.
    t.AceOwnSuit = {};
    for (int id = 1; id <= kCardCount; ++id) {
        const std::uint8_t own = in.u8();
        if (own == kNoOwnSuit) continue;
        // Only an Ace may carry a named suit. This relies on the cards having been read already.
        if (own > csSpades || t.Cards[id].Value != 1) in.fail();
        t.AceOwnSuit[id] = TCardSuit(own);
    }
    readIds(in, t.PlayerHand);
    readIds(in, t.ComputerHand);
    readIds(in, t.DeckList);
    // At most 51, since the top card always lies outside the hands.
    t.PlayerCount = readCount(in, 0, kCardCount - 1);
    t.ComputerCount = readCount(in, 0, kCardCount - 1);
    t.TopCard = readCount(in, 0, kCardCount);
    t.NextDraw = readCount(in, 0, kCardCount);
    // One past the list's end is allowed: it means that the list has been drawn to its last card.
    t.DeckListPos = readCount(in, 0, kCardCount + 1);
    t.DeckListCount = readCount(in, 0, kCardCount);
    t.PileShown = readCount(in, 0, 3);
    // A chain can hold the four 7s of every recycled deck, not more than
    // the cards there are to draw.
    t.SevenCount = readCount(in, 0, kCardCount);
    // Each 7 in the chain asks for two cards, so 52 sevens bound this at 104.
    t.SevenDraw = readCount(in, 0, 2 * kCardCount);
    t.ComputerTurnDraws = readCount(in, 0, kCardCount);
    t.ChosenSuit = TCardSuit(readCount(in, csClubs, csSpades));
    t.GameLimit = in.i32();
    if (t.GameLimit != 50 && t.GameLimit != 100 && t.GameLimit != 150 && t.GameLimit != 200)
        in.fail();
    t.PlayerGames = readCount(in, 0, INT32_MAX);
    t.ComputerGames = readCount(in, 0, INT32_MAX);
    t.BackStyle = readCount(in, 1, 13);
    t.FormWidth = readCount(in, 1, kFarthest);
    t.FormHeight = readCount(in, 1, kFarthest);
    t.PileX = readCount(in, -kFarthest, kFarthest);
    t.PileY = readCount(in, -kFarthest, kFarthest);
    for (bool* value : {&t.DeckRecycled, &t.PlayerStarts, &t.PlayersTurn, &t.HasDrawn,
                        &t.ComputerHasDrawn, &t.GameActive, &t.CheatOn, &t.StatsDirty})
        *value = in.flag();
    t.PlayerScore = in.i64();
    t.ComputerScore = in.i64();
    // The limit must be read before the scores, as it is their upper bound: with a limit of 100, a
    // score of 101 fails.
    if (!within(t.PlayerScore, 0, t.GameLimit) || !within(t.ComputerScore, 0, t.GameLimit))
        in.fail();
    t.TableColor = in.i32();
    if (!within(t.TableColor, 0, 0xFFFFFF)) in.fail();
    t.SecondsPlayed = readCount(in, 0, INT32_MAX);
    t.PlayerName = in.text(kLongestText);
    t.ArticleLetter = in.text(kLongestText);
    const std::uint8_t keys = in.u8();
    if (keys > 3) in.fail();
    t.KeyBuf.clear();
    // Testing in.ok() keeps a refused key count, such as 200, from being looped over.
    for (int i = 0; i < keys && in.ok(); ++i) {
        const std::uint32_t key = in.u32();
        if (key > 0x10FFFF) in.fail();
        t.KeyBuf.push_back(char32_t(key));
    }
    readCaptions(in, t.ui);
    return in.ok();
}

// Expects counts already bounded by readTableFields, because it indexes the hands and the deck
// list by them. Cards found in no place are accepted: they are the ones already laid and covered.
bool soundGameInProgress(const Table& t) {
    if (!t.GameActive || t.PlayerName.empty()) return false;
    if (t.ArticleLetter != "η" && t.ArticleLetter != "ο") return false;
    // Between moves a round is always under way: a hand that has gone out
    // has already been scored and the next round dealt.
    if (t.PlayerCount < 1 || t.ComputerCount < 1 || t.PileShown < 1) return false;
    // Every card in one place at most: draws then never hand out a card
    // twice, and no hand outgrows its array.
    std::bitset<kCardCount + 1> placed;
    // Claims a card for one place; false for 0, for an id above 52 or for a card claimed before.
    // The set has 53 bits so that ids index it directly.
    auto place = [&placed](int id) {
        if (id < 1 || id > kCardCount || placed.test(std::size_t(id))) return false;
        placed.set(std::size_t(id));
        return true;
    };
    for (int i = 1; i <= t.PlayerCount; ++i)
        if (!place(t.PlayerHand[i])) return false;
    for (int i = 1; i <= t.ComputerCount; ++i)
        if (!place(t.ComputerHand[i])) return false;
    if (!place(t.TopCard)) return false;
    // No deck card is shown. That is accepted only once the deck has been recycled.
    if (t.NextDraw == 0) return t.DeckRecycled;
    if (!place(t.NextDraw)) return false;
    if (!t.DeckRecycled) {
        // A deck not yet recycled is drawn in id order: with NextDraw at 50, cards 51 and 52 are
        // still to come and must not be in a hand or on top.
        for (int id = t.NextDraw + 1; id <= kCardCount; ++id)
            if (!place(id)) return false;
        return true;
    }
    // A position of count + 1 leaves nothing under the deck card, and the loop below then checks
    // nothing.
    if (t.DeckListPos < 1 || t.DeckListPos > t.DeckListCount + 1) return false;
    for (int i = t.DeckListPos; i <= t.DeckListCount; ++i)
        if (!place(t.DeckList[i])) return false;
    return true;
}
