#pragma once
// What the history says of one player: the figures of the statistics
// dialog and what its charts draw. Qt-free.
#include "storage/GameHistoryCodec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The share won is drawn over this many games, the newest ending at each.
inline constexpr int kShareWindow = 20;
// So many points at most are drawn of it, however long the history.
inline constexpr std::size_t kMostSharePoints = 400;

struct WonLost {
    int won = 0, lost = 0;
    int games() const { return won + lost; }
};

struct MonthResults {
    std::string month; // "2027-01"
    WonLost results;
};

struct PlayerFigures {
    WonLost results;  // every game in the history, summed ones too
    std::string from; // when the first of them ended (UTC); empty for none
    // The newest games won (positive) or lost (negative) in a row.
    int currentStreak = 0;
    int longestWon = 0, longestLost = 0;
    WonLost normal, strong; // by opponent
    std::int64_t rounds = 0, pointsInHand = 0;
    std::optional<PlayedGame> best; // won by the widest margin
    // (game number, share won in per cent over the games up to it), oldest
    // first; numbers count from 1 at the first game not summed.
    std::vector<std::pair<int, double>> share;
    std::vector<MonthResults> months; // oldest first, months without games left out
};

PlayerFigures figuresOf(const GameHistory& history, std::string_view player);

// Every player the history knows, in order of their newest game, newest first.
std::vector<std::string> playersOf(const GameHistory& history);
