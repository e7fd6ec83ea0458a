#include "Random.h"

#include <cassert>
#include <chrono>
#include <ctime>

std::uint32_t SystemClock::millisecondsOfDay() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return static_cast<std::uint32_t>(
        ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + millis);
}

std::uint32_t uniformBelow(RandomSource& random, std::uint32_t bound) {
    assert(bound > 0);
    // 2^32 mod bound: rejecting raw values below it leaves a range whose size is
    // a multiple of bound, so the remainder is exactly uniform.
    const std::uint32_t threshold = (0u - bound) % bound;
    std::uint32_t raw = random.next();
    while (raw < threshold)
        raw = random.next();
    return raw % bound;
}
