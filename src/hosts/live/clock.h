// The PC clock: ticks since midnight at 1193180 / 65536 ticks a second.
#pragma once

#include <cstdint>

namespace frondel::live {

// The tick count `sinceMidnight_us` after midnight, floored and kept within one day's ticks.
std::uint32_t clockTicksAt(std::int64_t sinceMidnight_us);

// The PC clock now: ticks since local midnight, 0 to 1573039.
std::uint32_t clockTicksNow();

}  // namespace frondel::live
