// The PC clock: ticks since midnight at 1193180 / 65536 ticks a second.
#pragma once

#include <cstdint>

namespace frondel::window {

// The tick count `sinceMidnight_us` after midnight, floored and kept within one day's ticks.
std::uint32_t clockTicksAt(std::int64_t sinceMidnight_us);

}  // namespace frondel::window
