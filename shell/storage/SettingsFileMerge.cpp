#include "storage/SettingsFileMerge.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Entry 2 of a roster is the computer; the others are players.
constexpr std::size_t kComputerIndex = 1;

// A player is known by name; a name that a hand-made file holds twice is
// told apart by its place among the entries of that name.
struct Player {
    std::string name;
    int occurrence = 0;
    rpl entry;
};

std::vector<Player> playersOf(const std::vector<rpl>& roster) {
    std::vector<Player> players;
    for (std::size_t i = 0; i < roster.size(); ++i) {
        if (i == kComputerIndex) continue;
        const int occurrence =
            int(std::count_if(players.begin(), players.end(),
                              [&](const Player& p) { return p.name == roster[i].Name; }));
        players.push_back({roster[i].Name, occurrence, roster[i]});
    }
    return players;
}

const Player* find(const std::vector<Player>& players, const Player& wanted) {
    const auto it = std::find_if(players.begin(), players.end(), [&](const Player& p) {
        return p.name == wanted.name && p.occurrence == wanted.occurrence;
    });
    return it == players.end() ? nullptr : &*it;
}

std::optional<rpl> computerOf(const std::vector<rpl>& roster) {
    if (roster.size() <= kComputerIndex) return std::nullopt;
    return roster[kComputerIndex];
}

// Counts wrap as the 32-bit counters of the file do, rather than overflow.
std::int32_t plus(std::int32_t base, std::int32_t from, std::int32_t to) {
    return std::int32_t(std::uint32_t(base) + (std::uint32_t(to) - std::uint32_t(from)));
}

rpl withChanges(const rpl& base, const rpl& from, const rpl& to) {
    return rpl{base.Name, plus(base.Wins, from.Wins, to.Wins),
               plus(base.Losses, from.Losses, to.Losses)};
}

} // namespace

SettingsToWrite mergeSettings(const SettingsToWrite& onDisk, const SettingsToWrite& lastSaved,
                              const SettingsToWrite& now) {
    SettingsToWrite merged;
    merged.BackStyle = now.BackStyle != lastSaved.BackStyle ? now.BackStyle : onDisk.BackStyle;
    merged.TableColor = now.TableColor != lastSaved.TableColor ? now.TableColor : onDisk.TableColor;

    const std::vector<Player> diskPlayers = playersOf(onDisk.Roster);
    const std::vector<Player> savedPlayers = playersOf(lastSaved.Roster);
    const std::vector<Player> nowPlayers = playersOf(now.Roster);

    std::vector<Player> players;
    for (std::size_t i = 0; i < nowPlayers.size(); ++i) {
        const Player& mine = nowPlayers[i];
        const Player* saved = find(savedPlayers, mine);
        const rpl from = saved ? saved->entry : rpl{mine.name, 0, 0};
        const bool madeCurrent =
            i == 0 && (savedPlayers.empty() || savedPlayers[0].name != mine.name ||
                       savedPlayers[0].occurrence != mine.occurrence);
        const bool played = from.Wins != mine.entry.Wins || from.Losses != mine.entry.Losses;
        if (saved && !played && !madeCurrent) continue;
        // A player the file lacks (dropped by another window's full
        // roster) comes back as this window knows them.
        const Player* theirs = find(diskPlayers, mine);
        players.push_back({mine.name, mine.occurrence,
                           withChanges(theirs ? theirs->entry : from, from, mine.entry)});
    }
    const std::size_t mineFirst = players.size();
    for (const Player& theirs : diskPlayers) {
        const auto end = players.begin() + std::ptrdiff_t(mineFirst);
        if (std::none_of(players.begin(), end, [&](const Player& p) {
                return p.name == theirs.name && p.occurrence == theirs.occurrence;
            }))
            players.push_back(theirs);
    }

    std::optional<rpl> computer = computerOf(onDisk.Roster);
    if (const auto mine = computerOf(now.Roster)) {
        const rpl from = computerOf(lastSaved.Roster).value_or(rpl{mine->Name, 0, 0});
        computer = withChanges(computer.value_or(from), from, *mine);
    }
    // Two players and no computer: entry 2 would make one of them the computer.
    if (!computer && players.size() > 1) computer = rpl{kComputerName, 0, 0};

    for (std::size_t i = 0; i < players.size(); ++i) {
        if (i == kComputerIndex) merged.Roster.push_back(*computer);
        merged.Roster.push_back(players[i].entry);
    }
    if (computer && players.size() == 1) merged.Roster.push_back(*computer);
    if (merged.Roster.size() > std::size_t(kRosterCapacity)) merged.Roster.resize(kRosterCapacity);
    return merged;
}
