/*
 * Checks how the roster of names with win and loss counts is reordered, credited and searched.
 * Each test fills Roster from slot 1 and sets RosterCount by hand, since the functions under test
 * work on the entries that count covers. The promotion cases build the expected order by picking
 * entries from the starting roster, so a lost, doubled or altered entry shows up as a mismatch.
 */
#include "Roster.h"
#include "TableFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Entry 1 "P1", entry 2 the computer, entries 3.. "P3", "P4", ... with counts
// that tell them apart (and pass 255). The name is not "P" + a number: GCC 12
// at -O3 takes that for an overlapping copy (a false -Wrestrict).
std::vector<rpl> roster(int count) {
    std::vector<rpl> entries;
    for (int k = 1; k <= count; ++k)
        entries.push_back(k == 2 ? rpl{kComputerName, 70, 80}
                                 : rpl{std::string(1, 'P').append(std::to_string(k)), 100 * k, k});
    return entries;
}

struct PromoteCase {
    const char* name;
    std::vector<rpl> before;
    std::string playerName;
    // Where the player stands in before, counted from 1; 0 marks a name not yet on the roster.
    int index;
    std::vector<rpl> after;
};

// Entry numbers count from 1 like the roster, hence k - 1: pick(two, {2, 1}) gives the computer,
// then P1.
std::vector<rpl> pick(const std::vector<rpl>& from, std::vector<int> entries) {
    std::vector<rpl> out;
    for (int k : entries)
        out.push_back(from[k - 1]);
    return out;
}

TEST(PromotePlayerTest, Cases) {
    const rpl computer{kComputerName, 0, 0};
    const rpl newcomer{"Νέα", 0, 0};
    const auto ten = roster(10), eight = roster(8), five = roster(5), two = roster(2);
    auto withNewcomer = [&](std::vector<rpl> rest) {
        rest.insert(rest.begin(), newcomer);
        return rest;
    };
    // The named player ends up first and the computer second. For P7 of 8, the old first entry
    // goes to 3, entries 3 to 6 each move down one, and entry 8 stays. A newcomer to ten entries
    // pushes out the tenth, so the count stays 10.
    const std::vector<PromoteCase> cases = {
        {"full roster drops its last entry", ten, "Νέα", 0,
         withNewcomer(pick(ten, {2, 1, 3, 4, 5, 6, 7, 8, 9}))},
        {"new player in a roster with room", five, "Νέα", 0,
         withNewcomer(pick(five, {2, 1, 3, 4, 5}))},
        {"from two entries to three", two, "Νέα", 0, withNewcomer(pick(two, {2, 1}))},
        {"returning player from entry 7 of 8", eight, "P7", 7,
         pick(eight, {7, 2, 1, 3, 4, 5, 6, 8})},
        {"entry 3 trades places with entry 1", five, "P3", 3, pick(five, {3, 2, 1, 4, 5})},
        {"the computer's entry never moves", five, kComputerName, 2, five},
        {"an index past the roster changes nothing", five, "P9", 9, five},
        {"single entry: the computer is put back",
         {rpl{"Άννα", 4, 300}},
         "Νέα",
         0,
         {newcomer, computer, rpl{"Άννα", 4, 300}}},
        {"single entry that is the computer's",
         {rpl{kComputerName, 9, 8}},
         "Νέα",
         0,
         {newcomer, rpl{kComputerName, 9, 8}}},
        {"empty roster", {}, "Νέα", 0, {newcomer, computer}},
    };
    for (const auto& c : cases) {
        TableFixture f;
        Table& t = f.t;
        for (std::size_t k = 0; k < c.before.size(); ++k)
            t.Roster[k + 1] = c.before[k];
        t.RosterCount = int(c.before.size());
        t.PlayerName = c.playerName;
        PromotePlayer(t, c.index);
        // The range is cut by RosterCount, so a wrong count fails here as well as a wrong order.
        EXPECT_EQ(std::vector<rpl>(t.Roster.begin() + 1, t.Roster.begin() + 1 + t.RosterCount),
                  c.after)
            << c.name;
    }
}

TEST(RecordResultTest, CountsForTheCurrentPlayerAndTheComputer) {
    TableFixture f;
    Table& t = f.t;
    const auto entries = roster(4);
    for (int k = 1; k <= 4; ++k)
        t.Roster[k] = entries[k - 1];
    t.RosterCount = 4;

    t.PlayerName = "P3"; // not the first entry: the first exact match counts
    // True means the person won: P3 goes from 300 to 301 wins and the computer from 80 to 81
    // losses.
    RecordResult(t, true);
    EXPECT_EQ(t.Roster[3], (rpl{"P3", 301, 3}));
    EXPECT_EQ(t.Roster[2], (rpl{kComputerName, 70, 81}));
    RecordResult(t, false);
    EXPECT_EQ(t.Roster[3], (rpl{"P3", 301, 4}));
    EXPECT_EQ(t.Roster[2], (rpl{kComputerName, 71, 81}));
    EXPECT_EQ(t.Roster[1], entries[0]);

    // The whole array is compared, so an unmatched name must leave the computer's counts alone
    // too.
    const auto before = t.Roster;
    t.PlayerName = "p3"; // capitals differ: nobody
    RecordResult(t, true);
    EXPECT_EQ(t.Roster, before);
}

TEST(FindPlayerTest, ExactBytesWithinTheEntriesInUse) {
    TableFixture f;
    Table& t = f.t;
    t.Roster[1] = {"Νίκος", 0, 0};
    t.Roster[2] = {kComputerName, 0, 0};
    // The same name again with other counts: the search must stop at entry 1.
    t.Roster[3] = {"Νίκος", 5, 5};
    t.Roster[4] = {"Μαρία", 0, 0};
    t.RosterCount = 3;
    EXPECT_EQ(findPlayer(t, "Νίκος"), 1);
    EXPECT_EQ(findPlayer(t, kComputerName), 2);
    EXPECT_EQ(findPlayer(t, "ΝΊΚΟΣ"), 0);
    EXPECT_EQ(findPlayer(t, "Νίκος "), 0);
    EXPECT_EQ(findPlayer(t, "Μαρία"), 0); // beyond RosterCount
}

} // namespace
