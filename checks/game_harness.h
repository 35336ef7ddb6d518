// One fuzzed game, played headless to its end or to a poll limit under the PlayWatch rules. The
// fuzzer and the regression test of its corpus share it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace frondel {

// Short enough that a run takes milliseconds, long enough to reach the first bonus screen with
// the autoplayer.
inline constexpr std::int64_t fuzzedGamePolls = 60'000;
// A fuzzed game ends this many polls after its last item, or at fuzzedGamePolls: a key acts at its
// poll and a break by the next print, so the tail is there for what they set going (a catcher
// move, a quit, a bonus screen), while the fuzzer spends its time on games that differ. A longer
// game is one whose input reaches further: a bomb takes thousands of polls to come down.
inline constexpr std::int64_t fuzzedGameTail = 256;

// What went wrong in the game the bytes describe, or nothing.
std::optional<std::string> checkFuzzedGame(std::span<const std::uint8_t> bytes);

}  // namespace frondel
