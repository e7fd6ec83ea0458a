#include "GameOdds.h"

#include <algorithm>
#include <array>

namespace {

// What the loser of a round holds when it ends, as sixteen equally likely
// amounts: the middles of sixteenths of 5,332 round ends of the computer's
// rules against themselves (mean 19 points, at most 75).
constexpr std::array<int, 16> kLoserPoints{3,  5,  8,  10, 11, 13, 14, 16,
                                           18, 20, 22, 24, 27, 31, 35, 46};

int clampScore(std::int64_t score, int low, int limit) {
    return int(std::clamp<std::int64_t>(score, low, limit));
}

} // namespace

GameOdds::GameOdds(int limit, std::int64_t playerScore, std::int64_t computerScore)
    : limit_(std::max(limit, 0)), player0_(clampScore(playerScore, 0, limit_)),
      computer0_(clampScore(computerScore, 0, limit_)), columns_(limit_ - computer0_ + 1),
      person_(std::size_t(limit_ - player0_ + 1) * std::size_t(columns_)) {
    // Built once a decision from the far corner back; a row reads only
    // itself and the rows after it.
    const double share = 0.5 / double(kLoserPoints.size());
    const int rows = limit_ - player0_ + 1;
    for (int row = rows - 1; row >= 0; --row) {
        double* here = &person_[std::size_t(row) * std::size_t(columns_)];
        for (int column = columns_ - 1; column >= 0; --column) {
            double chance = 0;
            for (int points : kLoserPoints) {
                // The person goes out and the computer counts its hand...
                chance += column + points < columns_ ? here[column + points] : 1.0;
                // ...or the other way round.
                if (row + points < rows)
                    chance +=
                        here[std::size_t(points) * std::size_t(columns_) + std::size_t(column)];
            }
            here[column] = share * chance;
        }
    }
}

double GameOdds::personChance(std::int64_t player, std::int64_t computer) const {
    if (computer > limit_) return 1.0;
    if (player > limit_) return 0.0;
    const int p = clampScore(player, player0_, limit_);
    const int c = clampScore(computer, computer0_, limit_);
    return person_[std::size_t(p - player0_) * std::size_t(columns_) + std::size_t(c - computer0_)];
}

double GameOdds::chance(std::int64_t playerScore, std::int64_t computerScore, Side side) const {
    const double person = personChance(playerScore, computerScore);
    return side == Side::Person ? person : 1.0 - person;
}
