// The machine's virtual clock: what each operation costs, in nanoseconds of game time at the
// default speed. The game has no clock of its own; its time is its work. These figures set the
// pace: a tick is mostly its keyboard poll (about 1,500 ticks a second), the title disc grows over
// about 1.5 s, the bonus line flickers for about 2 s, the explosion's circles spread for about 2 s
// and its 90 flashes take about 3 s.
#pragma once

#include <cstdint>

namespace frondel::costs {

inline constexpr std::int64_t poll_ns = 650'000;
inline constexpr std::int64_t put_ns = 5'000;
inline constexpr std::int64_t capture_ns = 5'000;
inline constexpr std::int64_t line_ns = 250'000;
inline constexpr std::int64_t circle_ns = 1'880'000;
inline constexpr std::int64_t point_ns = 1'000;
inline constexpr std::int64_t character_ns = 26'000;
inline constexpr std::int64_t clear_ns = 1'000'000;
inline constexpr std::int64_t pauseStep_ns = 123'000;

}  // namespace frondel::costs
