#pragma once
// Randomness and the clock come from outside, so a test can replay a deal
// exactly while the program seeds from the time of day.
#include <cstdint>
#include <random>

// Where a generator stands: its last seed and the numbers drawn since. The
// game reseeds at every shuffle, so a round draws few numbers from a seed.
struct GeneratorPosition {
    std::uint32_t seed = 0;
    std::uint64_t drawn = 0;
    bool operator==(const GeneratorPosition&) const = default;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(std::uint32_t value) = 0;
    virtual std::uint32_t next() = 0; // uniform over the full 32 bits
    // A game kept across a restart goes on with the numbers it would have
    // had. Sources that replay nothing of their own need not say.
    virtual GeneratorPosition position() const { return {}; }
    virtual void moveTo(const GeneratorPosition&) {}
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
    void seed(std::uint32_t value) override {
        engine_.seed(value);
        position_ = {value, 0};
    }
    std::uint32_t next() override {
        ++position_.drawn;
        return static_cast<std::uint32_t>(engine_());
    }
    GeneratorPosition position() const override { return position_; }
    void moveTo(const GeneratorPosition& position) override {
        engine_.seed(position.seed);
        engine_.discard(position.drawn);
        position_ = position;
    }

private:
    std::mt19937 engine_{std::mt19937::default_seed};
    GeneratorPosition position_{std::mt19937::default_seed, 0};
};

class SystemClock final : public Clock {
public:
    std::uint32_t millisecondsOfDay() override;
};

// Uniform integer in [0, bound) by rejection, without the standard
// distributions (whose results differ between libraries).
std::uint32_t uniformBelow(RandomSource& random, std::uint32_t bound);
