#pragma once
// A side's chance of winning the game from a pair of scores. Each round to
// come is taken as even, its loser taking the points of a hand as hands stand
// when a round ends; the chance is worked back from the limit. Near the limit
// this is what counts: two sides a round from it are even whoever has more
// room, and a side with room to spare still loses if it loses the rounds.
#include "Seat.h"

#include <cstdint>
#include <vector>

class GameOdds {
public:
    // Worked out for every pair of scores from these on, as scores only grow.
    GameOdds(int limit, std::int64_t playerScore, std::int64_t computerScore);

    double chance(std::int64_t playerScore, std::int64_t computerScore, Side side) const;

private:
    double personChance(std::int64_t player, std::int64_t computer) const;

    int limit_;
    int player0_, computer0_;
    int columns_;
    std::vector<double> person_;
};
