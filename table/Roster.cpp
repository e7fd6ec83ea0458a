#include "Roster.h"

namespace {

rpl freshEntry(std::string name) {
    return rpl{std::move(name), 0, 0};
}

// A roster of fewer than two entries only comes from a hand-made settings
// file. The new player goes first; the computer is put back in its place and
// the previous player is kept as the most recent of the others.
void fileIntoShortRoster(Table& t) {
    auto& r = t.Roster;
    if (t.RosterCount == 0) {
        r[2] = freshEntry(kComputerName);
        t.RosterCount = 2;
    } else if (r[1].Name == kComputerName) {
        r[2] = r[1];
        t.RosterCount = 2;
    } else {
        r[3] = r[1];
        r[2] = freshEntry(kComputerName);
        t.RosterCount = 3;
    }
    r[1] = freshEntry(t.PlayerName);
}

} // namespace

void PromotePlayer(Table& t, int index) {
    auto& r = t.Roster;
    if (index == 0) {
        if (t.RosterCount < 2) {
            fileIntoShortRoster(t);
            return;
        }
        // A full roster drops its last entry.
        if (t.RosterCount < kRosterCapacity) ++t.RosterCount;
        for (int k = t.RosterCount; k >= 4; --k)
            r[k] = r[k - 1];
        if (t.RosterCount > 2) r[3] = r[1];
        r[1] = freshEntry(t.PlayerName);
        return;
    }
    // Entry 2 is the computer's and never moves; entry 1 is already in front.
    if (index < 3 || index > t.RosterCount) return;
    const rpl promoted = r[index];
    for (int k = index; k >= 4; --k)
        r[k] = r[k - 1];
    r[3] = r[1];
    r[1] = promoted;
}

void RecordResult(Table& t, bool playerWon) {
    const int k = findPlayer(t, t.PlayerName);
    if (k == 0) return;
    if (playerWon) {
        ++t.Roster[k].Wins;
        ++t.Roster[2].Losses;
    } else {
        ++t.Roster[2].Wins;
        ++t.Roster[k].Losses;
    }
}

int findPlayer(const Table& t, std::string_view name) {
    for (int k = 1; k <= t.RosterCount; ++k)
        if (t.Roster[k].Name == name) return k;
    return 0;
}
