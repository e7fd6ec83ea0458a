#pragma once
// Randomness and the clock come from outside, so a test can replay a deal
// exactly while the program seeds from the time of day.
#include <cstdint>
#include <random>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(std::uint32_t value) = 0;
    virtual std::uint32_t next() = 0; // uniform over the full 32 bits
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t millisecondsOfDay() = 0;
};

// std::mt19937's raw output is specified exactly by the standard, so a seed
// replays the same deal with every standard library.
class MersenneSource final : public RandomSource {
public:
    void seed(std::uint32_t value) override { engine_.seed(value); }
    std::uint32_t next() override { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

class SystemClock final : public Clock {
public:
    std::uint32_t millisecondsOfDay() override;
};

// Uniform integer in [0, bound) by rejection, without the standard
// distributions (whose results differ between libraries).
std::uint32_t uniformBelow(RandomSource& random, std::uint32_t bound);
