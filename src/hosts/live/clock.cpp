/*
 * Turns the local time of day into PC clock ticks, in whole numbers throughout: clockTicksNow()
 * reads the microseconds since midnight and clockTicksAt() scales them.
 */
#include "hosts/live/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "display/replay.h"

namespace frondel::live {

namespace {

constexpr std::int64_t ticksPerSecondNumerator = 1'193'180;
constexpr std::int64_t ticksPerSecondDenominator = 65'536;

// Microseconds since local midnight, by the desktop's time zone and daylight saving.
std::int64_t localSinceMidnight_us() {
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t wholeSeconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const auto fraction_us = duration_cast<microseconds>(now - floor<std::chrono::seconds>(now));
    return wholeSeconds * 1'000'000 + fraction_us.count();
}

}  // namespace

std::uint32_t clockTicksAt(std::int64_t sinceMidnight_us) {
    // Multiplied before dividing to keep the fraction: 1,000,000 us gives 18 ticks, from 18.2. A
    // whole day's product is about 1.03e17, well within 64 bits.
    const std::int64_t ticks = std::max<std::int64_t>(sinceMidnight_us, 0) *
                               ticksPerSecondNumerator / (ticksPerSecondDenominator * 1'000'000);
    // In the last 2 ms or so of a day the quotient already reaches 1573040, one past the last
    // tick.
    return static_cast<std::uint32_t>(std::min<std::int64_t>(ticks, clockTicksPerDay - 1));
}

std::uint32_t clockTicksNow() {
    return clockTicksAt(localSinceMidnight_us());
}

}  // namespace frondel::live
