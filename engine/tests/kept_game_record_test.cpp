// A game in progress written as a record and read back: every field comes
// back, and bytes that are not a whole, current, sound record change nothing.
#include "KeptGameRecord.h"
#include "SeatView.h"
#include "table/tests/ScriptedPerson.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The trace names the slot, such as "card 12", so a mismatch among the many compared says which
// one failed. Each field is checked on its own with EXPECT, so one difference does not hide the
// next.
void expectSameSlot(const CardSlot& a, const CardSlot& b, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(a.Suit, b.Suit);
    EXPECT_EQ(a.Value, b.Value);
    EXPECT_EQ(a.State, b.State);
    EXPECT_EQ(a.CardBackStyle, b.CardBackStyle);
    EXPECT_EQ(a.Visible, b.Visible);
    EXPECT_EQ(a.Left, b.Left);
    EXPECT_EQ(a.Top, b.Top);
    EXPECT_EQ(a.OnTable, b.OnTable);
}

// Every game field of the table, one by one; the roster is pl.dat's.
void expectSameGame(const Table& a, const Table& b) {
    // Cards and pile slots are numbered from 1, so index 0 is not compared.
    for (int id = 1; id <= kCardCount; ++id)
        expectSameSlot(a.Cards[id], b.Cards[id], "card " + std::to_string(id));
    for (int i = 1; i <= 3; ++i)
        expectSameSlot(a.PileCards[i], b.PileCards[i], "pile " + std::to_string(i));
    // The hands and the deck list are compared whole, not just up to their counts, so entries past
    // PlayerCount or DeckListCount have to come back as well.
    EXPECT_EQ(a.PlayerHand, b.PlayerHand);
    EXPECT_EQ(a.ComputerHand, b.ComputerHand);
    EXPECT_EQ(a.DeckList, b.DeckList);
    EXPECT_EQ(a.PlayerCount, b.PlayerCount);
    EXPECT_EQ(a.ComputerCount, b.ComputerCount);
    EXPECT_EQ(a.TopCard, b.TopCard);
    EXPECT_EQ(a.NextDraw, b.NextDraw);
    EXPECT_EQ(a.DeckListPos, b.DeckListPos);
    EXPECT_EQ(a.DeckListCount, b.DeckListCount);
    EXPECT_EQ(a.DeckRecycled, b.DeckRecycled);
    EXPECT_EQ(a.PileShown, b.PileShown);
    EXPECT_EQ(a.PlayerStarts, b.PlayerStarts);
    EXPECT_EQ(a.PlayersTurn, b.PlayersTurn);
    EXPECT_EQ(a.HasDrawn, b.HasDrawn);
    EXPECT_EQ(a.SevenCount, b.SevenCount);
    EXPECT_EQ(a.SevenDraw, b.SevenDraw);
    EXPECT_EQ(a.ComputerTurnDraws, b.ComputerTurnDraws);
    EXPECT_EQ(a.ComputerHasDrawn, b.ComputerHasDrawn);
    EXPECT_EQ(a.ChosenSuit, b.ChosenSuit);
    EXPECT_EQ(a.GameActive, b.GameActive);
    EXPECT_EQ(a.GameLimit, b.GameLimit);
    EXPECT_EQ(a.PlayerScore, b.PlayerScore);
    EXPECT_EQ(a.ComputerScore, b.ComputerScore);
    EXPECT_EQ(a.PlayerGames, b.PlayerGames);
    EXPECT_EQ(a.ComputerGames, b.ComputerGames);
    EXPECT_EQ(a.PlayerName, b.PlayerName);
    EXPECT_EQ(a.ArticleLetter, b.ArticleLetter);
    EXPECT_EQ(a.BackStyle, b.BackStyle);
    EXPECT_EQ(a.CheatOn, b.CheatOn);
    EXPECT_TRUE(a.KeyBuf == b.KeyBuf);
    EXPECT_EQ(a.StatsDirty, b.StatsDirty);
    EXPECT_EQ(a.TableColor, b.TableColor);
    EXPECT_EQ(a.FormWidth, b.FormWidth);
    EXPECT_EQ(a.FormHeight, b.FormHeight);
    EXPECT_EQ(a.PileX, b.PileX);
    EXPECT_EQ(a.PileY, b.PileY);
    EXPECT_EQ(a.SecondsPlayed, b.SecondsPlayed);
    // The captions are listed by hand like the rest. A field newly kept in the record needs its
    // own line here, or this comparison will not notice when it is lost.
    const TableCaptions &x = a.ui, &y = b.ui;
    EXPECT_EQ(x.Label2, y.Label2);
    EXPECT_EQ(x.Labelst, y.Labelst);
    EXPECT_EQ(x.Label3, y.Label3);
    EXPECT_EQ(x.Label3Visible, y.Label3Visible);
    EXPECT_EQ(x.poslab1, y.poslab1);
    EXPECT_EQ(x.poslab2, y.poslab2);
    EXPECT_EQ(x.sc1lab, y.sc1lab);
    EXPECT_EQ(x.sc2lab, y.sc2lab);
    EXPECT_EQ(x.Labplg, y.Labplg);
    EXPECT_EQ(x.Labcomg, y.Labcomg);
    EXPECT_EQ(x.namlab, y.namlab);
    EXPECT_EQ(x.Button1, y.Button1);
    EXPECT_EQ(x.passbVisible, y.passbVisible);
    EXPECT_EQ(x.LogoVisible, y.LogoVisible);
    EXPECT_EQ(x.DeckStackVisible, y.DeckStackVisible);
    EXPECT_EQ(x.DeckStackBackStyle, y.DeckStackBackStyle);
    EXPECT_EQ(x.Timer1Enabled, y.Timer1Enabled);
}

void expectSameClues(const HandClues& a, const HandClues& b) {
    // A fatal check, as the loop below indexes both lists by a's count. It leaves only this
    // function, and the caller goes on.
    ASSERT_EQ(a.count(), b.count());
    for (int i = 0; i < a.count(); ++i) {
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].suit, b[i].suit);
        EXPECT_EQ(a[i].value, b[i].value);
        EXPECT_EQ(a[i].receivedBefore, b[i].receivedBefore);
    }
    EXPECT_EQ(a.received(), b.received());
    EXPECT_EQ(a.habitBreaks(), b.habitBreaks());
    EXPECT_EQ(a.pileKnown(), b.pileKnown());
    EXPECT_EQ(a.pileFaces(), b.pileFaces());
}

// One game position, with what went with it.
struct Position {
    // The table is a copy whose service pointers still lead to the sitting it was played in, and
    // that sitting ends with its seed. It is there to be written and compared, not played on.
    Table table;
    GeneratorPosition generator;
    HandClues computerClues, personClues;
};

// Plays seeded games until every situation has been met between two moves;
// the first table that meets each is taken.
std::vector<std::optional<Position>>
findPositions(const std::vector<std::function<bool(const Table&)>>& wanted) {
    // The answers keep the order of the questions: found[k] belongs to wanted[k], and stays empty
    // when no seed reaches that situation, which the caller has to check.
    std::vector<std::optional<Position>> found(wanted.size());
    auto missing = [&found] {
        return std::any_of(found.begin(), found.end(), [](const auto& p) { return !p; });
    };
    // At most 199 games are played, and the loop stops as soon as nothing is missing. Seeds are
    // tried in a fixed order, so each run finds the same positions.
    for (std::uint32_t seed = 1; seed < 200 && missing(); ++seed) {
        SeededSitting sitting(seed, seed % 2 ? "Μαρία" : "Νίκος");
        Table& t = sitting.t;
        ScriptedPerson person(sitting.person, seed % 3 == 0 ? 5 : 70);
        HandClues computerClues, personClues;
        ChangeGameLimit(t, 200);
        StartGame(t);
        // The bound on moves ends a game that would not finish by itself, and the next seed is
        // then tried.
        for (int move = 0; t.GameActive && move < 5000 && missing(); ++move) {
            if (t.PlayersTurn)
                person.act(t);
            else
                Timer1Timer(t);
            // A game ended by this very move is neither observed nor taken. A record with no game
            // under way is refused on reading, so such a table could not come back.
            if (!t.GameActive) break;
            // Both sides observe after each move, even when no position is taken, because clues
            // build up from one view to the next. A copy taken later then holds the whole run so
            // far.
            computerClues.observe(seeFrom(t, Side::Computer));
            personClues.observe(seeFrom(t, Side::Person));
            // One table may answer several questions at once, and each gets its own copy.
            for (std::size_t k = 0; k < wanted.size(); ++k)
                if (!found[k] && wanted[k](t))
                    found[k] = Position{t, sitting.deal.position(), computerClues, personClues};
        }
    }
    return found;
}

TEST(KeptGameRecord, EachKindOfPositionComesBackFieldForField) {
    struct Case {
        const char* what;
        std::function<bool(const Table&)> wanted;
    };
    const std::vector<Case> cases{
        {"mid-chain, owed by the person",
         [](const Table& t) { return t.SevenCount >= 2 && t.PlayersTurn; }},
        {"a chain half paid",
         [](const Table& t) { return t.SevenDraw > 0 && t.SevenDraw < 2 * t.SevenCount; }},
        {"after a draw", [](const Table& t) { return t.HasDrawn; }},
        {"after an Ace named a suit",
         [](const Table& t) {
             return t.Cards[t.TopCard].Value == 1 && t.TopCard != 15 && !t.PlayersTurn;
         }},
        {"the person's turn with a gap in the row",
         [](const Table& t) {
             // The first card of the hand lies to the right of the second, so the difference is
             // positive. A distance of 71 does not count as a gap, 72 does.
             return t.PlayersTurn && t.PlayerCount >= 2 &&
                    t.Cards[t.PlayerHand[1]].Left - t.Cards[t.PlayerHand[2]].Left > 71;
         }},
        {"the computer's turn", [](const Table& t) { return !t.PlayersTurn && t.PlayerScore > 0; }},
        {"the deck recycled", [](const Table& t) { return t.DeckRecycled && t.NextDraw != 0; }},
        {"an empty deck", [](const Table& t) { return t.NextDraw == 0; }},
        {"a later round", [](const Table& t) { return t.ComputerScore > 0 && t.PlayerScore > 0; }},
    };
    std::vector<std::function<bool(const Table&)>> wanted;
    for (const Case& c : cases)
        wanted.push_back(c.wanted);
    const auto found = findPositions(wanted);

    // One buffer serves all the cases, so writeKeptGame has to replace what the last case left in
    // it rather than add to it.
    std::vector<std::uint8_t> bytes;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].what);
        ASSERT_TRUE(found[k]) << "no seeded game reached it";
        const Position& p = *found[k];
        Table t = p.table;
        // Odd cases have CheatOn set and even ones the strong opponent. Each flag is thus kept
        // both ways, and as the two always differ, a record that mixed them up would show.
        t.CheatOn = k % 2 == 1;
        // Greek and Latin letters together, so characters beyond one byte are tried too.
        t.KeyBuf = U"ΚΘx";
        // Three different bytes, so one lost or out of place changes the colour.
        t.TableColor = 0x123456;
        t.BackStyle = 7;
        writeKeptGame(t, p.generator, k % 2 == 0, p.computerClues, p.personClues, bytes);

        // Another seed and another name: what matches p afterwards came from the record, not from
        // a table that began alike.
        SeededSitting other(999, "Άλλος");
        KeptExtras extras;
        ASSERT_EQ(readKeptGame(bytes, other.t, extras), RecordFault::None);
        expectSameGame(other.t, t);
        EXPECT_EQ(extras.generator, p.generator);
        EXPECT_EQ(extras.strongOpponent, k % 2 == 0);
        expectSameClues(extras.computerClues, p.computerClues);
        expectSameClues(extras.personClues, p.personClues);
        // The services stay the reader's own.
        EXPECT_EQ(other.t.random, &other.deal);
        EXPECT_EQ(other.t.prompts, &other.prompts);
        // The player's name on the table is now the record's, yet the roster still holds the
        // reader's own: reading must leave it alone.
        EXPECT_EQ(other.t.Roster[1].Name, "Άλλος");
    }
}

TEST(KeptGameRecord, TheGeneratorGoesOnFromWhereItStood) {
    MersenneSource played;
    played.seed(4242);
    for (int i = 0; i < 777; ++i)
        played.next();
    // Never seeded, so whatever it draws rests on moveTo alone.
    MersenneSource restored;
    restored.moveTo(played.position());
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(restored.next(), played.next()) << i;
    // Equal after the hundred draws as well, so a restored generator can itself be kept again.
    EXPECT_EQ(restored.position(), played.position());
}

// Each test gets a sound record of a game nine moves old in bytes, and a second table to read
// into. The tests spoil the record one way at a time, so a refusal points at that one change.
class KeptGameFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ChangeGameLimit(sitting.t, 150);
        StartGame(sitting.t);
        clues.observe(seeFrom(sitting.t, Side::Computer));
        for (int i = 0; i < 9; ++i) {
            // The comma expression gives both branches the type Violation, which the conditional
            // needs; the value itself is dropped.
            sitting.t.PlayersTurn ? ScriptedPerson(sitting.person, 60).act(sitting.t)
                                  : (Timer1Timer(sitting.t), Violation{});
            clues.observe(seeFrom(sitting.t, Side::Computer));
        }
        // Should the nine moves end the game, the record would be refused for that alone. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_TRUE(sitting.t.GameActive);
        writeKeptGame(sitting.t, {1, 2}, true, clues, clues, bytes);
    }

    // Reads into a fresh table, which must stay as it was unless read whole.
    RecordFault read(const std::vector<std::uint8_t>& record) {
        // Taken anew at each call, since reader is shared within a test: after a successful read
        // its table holds the game just read.
        const Table before = reader.t;
        KeptExtras extras;
        const RecordFault fault = readKeptGame(record, reader.t, extras);
        // Three fields stand for the whole table. The two sittings have different players, so a
        // reader that stored the name before finding the fault would be caught.
        if (fault != RecordFault::None) {
            EXPECT_EQ(reader.t.PlayerName, before.PlayerName);
            EXPECT_EQ(reader.t.GameActive, before.GameActive);
            EXPECT_EQ(reader.t.PlayerHand, before.PlayerHand);
        }
        return fault;
    }

    SeededSitting sitting{77, "Ελένη"};
    SeededSitting reader{78, "Κώστας"};
    HandClues clues;
    std::vector<std::uint8_t> bytes;
};

TEST_F(KeptGameFaults, EmptyCutOrChangedBytesAreRefused) {
    EXPECT_EQ(read({}), RecordFault::Empty);
    // Size 0 has its own fault, checked above. For the other cuts the kind of fault may depend on
    // where the cut falls, so only a refusal is asked for.
    for (std::size_t size = 1; size < bytes.size(); ++size) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
        ASSERT_NE(read(cut), RecordFault::None) << size;
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::vector<std::uint8_t> changed = bytes;
        // Flips a single bit in every byte in turn, the header and the closing checksum included.
        changed[at] ^= 0x20;
        ASSERT_NE(read(changed), RecordFault::None) << at;
    }
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_EQ(read(longer), RecordFault::Malformed);
    // The untouched record still reads, so the refusals above came from the changes. It comes last
    // because it overwrites the reader's table.
    EXPECT_EQ(read(bytes), RecordFault::None);
}

// A record written before what each side saw on the pile was kept ends
// after the clues: it is still read, the pile then unknown to both sides.
// A record of version 2 ends before the cards marked as just arrived (9
// bytes), less what it may lack besides (cut): the game's tally, the pile.
std::vector<std::uint8_t> versionTwo(const std::vector<std::uint8_t>& bytes, std::size_t cut) {
    // The 4 bytes are the old checksum, which sealRecord replaces. With cut 0 the result is 9
    // bytes shorter than the original, with cut 30 it is 39 shorter.
    std::vector<std::uint8_t> older(bytes.begin(), bytes.end() - 4 - 9 - std::ptrdiff_t(cut));
    // Byte 8 holds the version. It is changed before sealing, since the checksum covers it.
    older[8] = 2;
    sealRecord(older);
    return older;
}

TEST_F(KeptGameFaults, ARecordWithoutThePileIsReadWithThePileUnknown) {
    // Without this, a pile unknown after reading could simply have been unknown when written.
    ASSERT_TRUE(clues.pileKnown());
    // The game's own tally (three numbers) and both piles.
    const std::vector<std::uint8_t> older = versionTwo(bytes, 3 * 4 + 2 * 9);
    KeptExtras extras;
    ASSERT_EQ(readKeptGame(older, reader.t, extras), RecordFault::None);
    EXPECT_FALSE(extras.computerClues.pileKnown());
    EXPECT_EQ(extras.computerClues.count(), clues.count());

    // A cut of 21 leaves 9 of the 30 bytes: neither nothing nor the whole, so it is not taken for
    // an older record.
    EXPECT_EQ(read(versionTwo(bytes, 3 * 4 + 9)), RecordFault::Malformed);
    // This version's records always hold the pile and the tally.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 4 - 9 - 3 * 4 - 2 * 9);
    // These are the same bytes as in older, but for the version at byte 8. That number alone makes
    // the missing end acceptable there and a fault here.
    sealRecord(cut);
    EXPECT_EQ(read(cut), RecordFault::Malformed);
}

TEST_F(KeptGameFaults, TheMarkedCardsComeBackAndAVersionTwoRecordHasNone) {
    // Bit n marks card n, here cards 7 and 52, the highest there is; 3 is the last place on the
    // pile.
    const CardMarks marks{(std::uint64_t(1) << 7) | (std::uint64_t(1) << 52), 3};
    std::vector<std::uint8_t> marked;
    writeKeptGame(sitting.t, {1, 2}, true, clues, clues, marked, marks);
    KeptExtras extras;
    ASSERT_EQ(readKeptGame(marked, reader.t, extras), RecordFault::None);
    EXPECT_EQ(extras.marks, marks);
    // Read into the same extras, which still hold the marks from before: an older record has to
    // clear them, not leave them standing.
    ASSERT_EQ(readKeptGame(versionTwo(marked, 0), reader.t, extras), RecordFault::None);
    EXPECT_EQ(extras.marks, CardMarks{});
    // No card 0 or 53, no fourth place on the pile.
    for (const CardMarks& wrong :
         {CardMarks{1, 0}, CardMarks{std::uint64_t(1) << 53, 0}, CardMarks{0, 4}}) {
        // The writer takes such marks as they are, under a good checksum. Refusing them is the
        // reader's work.
        writeKeptGame(sitting.t, {1, 2}, true, clues, clues, marked, wrong);
        EXPECT_EQ(read(marked), RecordFault::Malformed);
    }
}

TEST_F(KeptGameFaults, AnotherVersionIsNotRead) {
    // A later version, sealed as it would seal itself.
    std::vector<std::uint8_t> later = bytes;
    later[8] = std::uint8_t(kGameRecordVersion + 1);
    later.resize(later.size() - 4);
    // The checksum covers everything before it and is stored low byte first: 0x11223344 would end
    // the record as 44 33 22 11. As it is right, only the version is left to object to.
    const std::uint32_t sum = crc32(later);
    for (int i = 0; i < 4; ++i)
        later.push_back(std::uint8_t(sum >> (8 * i)));
    EXPECT_EQ(read(later), RecordFault::OtherVersion);
}

// The kept game's file may hold the record of a game that ended, whole and
// checked under its own name: it is never read as a game to go on with.
TEST_F(KeptGameFaults, TheRecordOfAGameThatEndedIsNoGameInProgress) {
    std::vector<std::uint8_t> ended;
    beginRecord(ended, RecordName::GameEnded);
    // Leaves out the 16 bytes of the old header, for which beginRecord has written its own, and
    // the old checksum. The contents between are those of a game that could go on.
    ended.insert(ended.end(), bytes.begin() + 16, bytes.end() - 4);
    sealRecord(ended);
    std::span<const std::uint8_t> body;
    // Opened under its own name first, which shows the record is whole: the refusal that follows
    // is due to the name.
    ASSERT_EQ(openRecord(ended, body, RecordName::GameEnded), RecordFault::None);
    EXPECT_EQ(read(ended), RecordFault::Malformed);
    // The other way round too: a game in progress does not open as one that ended.
    EXPECT_EQ(openRecord(bytes, body, RecordName::GameEnded), RecordFault::Malformed);
}

TEST_F(KeptGameFaults, AWholeRecordOfAGameThatCannotGoOnIsRefused) {
    struct Case {
        const char* what;
        std::function<void(Table&)> spoil;
    };
    // Each case breaks one rule the reader has to check by itself. A hand of 52, for example,
    // leaves no card for the other hand or the top of the pile.
    const Case cases[] = {
        {"no game under way", [](Table& t) { t.GameActive = false; }},
        {"a card in both hands", [](Table& t) { t.ComputerHand[1] = t.PlayerHand[1]; }},
        {"the top card held", [](Table& t) { t.TopCard = t.PlayerHand[1]; }},
        {"a card id past the deck", [](Table& t) { t.PlayerHand[1] = 53; }},
        {"a hand longer than the cards", [](Table& t) { t.PlayerCount = 52; }},
        {"an empty hand", [](Table& t) { t.ComputerCount = 0; }},
        {"a value past the King", [](Table& t) { t.Cards[5].Value = 14; }},
        {"a limit the menu has not", [](Table& t) { t.GameLimit = 75; }},
        {"a score past the limit", [](Table& t) { t.PlayerScore = t.GameLimit + 1; }},
        {"a recycled deck drawn past its end",
         [](Table& t) {
             // The position is 9 in a list of 2 cards.
             t.DeckRecycled = true;
             t.DeckListCount = 2;
             t.DeckListPos = 9;
         }},
        {"no player", [](Table& t) { t.PlayerName.clear(); }},
        {"a caption too long to be one", [](Table& t) { t.ui.Label2.assign(5000, 'x'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so that no fault carries over to the next. The record is
        // sealed after the spoiling, and its checksum does not give the fault away.
        Table spoilt = sitting.t;
        c.spoil(spoilt);
        std::vector<std::uint8_t> record;
        writeKeptGame(spoilt, {1, 2}, false, clues, clues, record);
        EXPECT_EQ(read(record), RecordFault::Malformed);
    }
    std::vector<std::uint8_t> farDrawn;
    // The table is sound here. Only the second number of the generator's position is out of
    // bounds, so the reader has to limit that as well.
    writeKeptGame(sitting.t, {1, std::uint64_t(1) << 40}, false, clues, clues, farDrawn);
    EXPECT_EQ(read(farDrawn), RecordFault::Malformed);
}

} // namespace
