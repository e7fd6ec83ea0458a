#pragma once
// The search's own generator: small, fast, and seeded by the caller so that
// a decision replays exactly.
#include <cstdint>

class FastRandom {
public:
    explicit FastRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        // SplitMix64: one add and a mix, good enough to shuffle hands.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, bound); the bias of a 64-bit multiply-shift is far below
    // anything a search could notice.
    std::uint32_t below(std::uint32_t bound) {
        return std::uint32_t(((next() >> 32) * bound) >> 32);
    }
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    std::uint64_t state_;
};
