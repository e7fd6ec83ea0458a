#pragma once
// What the tables a search plays on are served by: no person to ask, no
// clock to read, and a generator of the search's own. Were a play-out ever to
// come to a deal, its shuffle would draw real numbers and go on, rather than
// wait for ever on a number that never comes.
#include "FastRandom.h"
#include "Prompts.h"
#include "Random.h"

#include <cstdint>
#include <optional>

class SearchServices final : public Prompts, public RandomSource, public Clock {
public:
    explicit SearchServices(std::uint64_t seed) : random_(seed) {}

    void showMessage(std::string_view) override {}
    std::optional<TCardSuit> chooseSuit() override { return std::nullopt; }
    // A shuffle seeds from the clock; the search keeps its own stream, so a
    // decision still replays from the search's seed alone.
    void seed(std::uint32_t) override {}
    std::uint32_t next() override { return std::uint32_t(random_.next() >> 32); }
    std::uint32_t millisecondsOfDay() override { return 0; }

private:
    FastRandom random_;
};
