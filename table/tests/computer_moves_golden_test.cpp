#include "ComputerMovesDigest.h"
#include "computer_moves_golden.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Digests recorded from the computer as first written, move for move; set
// LIORKA_PRINT_DIGESTS to print the table anew (only after a deliberate
// change of how the computer plays).
TEST(ComputerMovesGolden, SeededGamesReplayMoveForMove) {
    const bool print = std::getenv("LIORKA_PRINT_DIGESTS") != nullptr;
    for (std::size_t i = 0; i < std::size(kComputerMovesGolden); ++i) {
        const auto seed = std::uint32_t(i + 1);
        const std::uint64_t digest = digestOfGame(seed);
        if (print) std::printf("    0x%016llxull,\n", static_cast<unsigned long long>(digest));
        EXPECT_EQ(digest, kComputerMovesGolden[i]) << "seed " << seed;
    }
}

} // namespace
