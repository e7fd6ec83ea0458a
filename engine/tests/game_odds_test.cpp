#include "GameOdds.h"

#include <gtest/gtest.h>

namespace {

struct Scores {
    int limit;
    std::int64_t person, computer;
};

// Whatever the limit and the scores, the two sides' chances make one and
// the game looks the same from either chair.
TEST(GameOdds, TheTwoSidesChancesAreOneGameSeenFromEitherChair) {
    for (const Scores s : {Scores{50, 0, 0}, Scores{100, 20, 0}, Scores{100, 97, 60},
                           Scores{150, 40, 140}, Scores{200, 0, 199}}) {
        const GameOdds from(s.limit, 0, 0);
        const double person = from.chance(s.person, s.computer, Side::Person);
        EXPECT_NEAR(person + from.chance(s.person, s.computer, Side::Computer), 1.0, 1e-12);
        EXPECT_NEAR(person, from.chance(s.computer, s.person, Side::Computer), 1e-12)
            << s.limit << " " << s.person << ":" << s.computer;
        // Worked out from later scores, the same pair has the same chance.
        const GameOdds later(s.limit, s.person, s.computer);
        EXPECT_NEAR(later.chance(s.person, s.computer, Side::Person), person, 1e-12);
    }
}

TEST(GameOdds, EvenScoresAreEvenAndPastTheLimitIsCertain) {
    const GameOdds odds(100, 0, 0);
    for (std::int64_t score : {0, 55, 100})
        EXPECT_NEAR(odds.chance(score, score, Side::Person), 0.5, 1e-12);
    EXPECT_EQ(odds.chance(90, 101, Side::Person), 1.0);
    EXPECT_EQ(odds.chance(101, 0, Side::Person), 0.0);
}

// Points taken never help. Near the limit a few more may cost nothing: the
// same hands a round can leave take a side past it either way.
TEST(GameOdds, PointsTakenNeverHelp) {
    const GameOdds odds(100, 0, 0);
    double before = 1.0;
    for (std::int64_t person = 0; person <= 100; ++person) {
        const double now = odds.chance(person, 50, Side::Person);
        if (person <= 80)
            EXPECT_LT(now, before) << person;
        else
            EXPECT_LE(now, before) << person;
        before = now;
    }
}

// Two sides each a round from the limit are near even, however the room
// between them is split: whoever loses the next round most likely loses
// the game. Counted by room alone, 95 against 100 looked all but won.
TEST(GameOdds, TwoSidesARoundFromTheLimitAreNearEven) {
    const GameOdds odds(100, 0, 0);
    const double chance = odds.chance(95, 100, Side::Person);
    EXPECT_GT(chance, 0.45);
    EXPECT_LT(chance, 0.7);
}

} // namespace
