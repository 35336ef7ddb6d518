// What one fuzzed game costs the game fuzzer's harness, its checks included, without the
// fuzzer's instrumentation: the floor under the fuzzer's inputs a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "checks/game_harness.h"

namespace frondel {
namespace {

// A game the autoplayer plays, with `items` keystrokes "x" at the longest gap between them: the
// title alone with none, well into wave 1 with 40.
void BM_FuzzedGame(benchmark::State& state) {
    constexpr std::uint8_t autoplay = 1;
    constexpr std::uint8_t longestGap = 255;
    constexpr std::uint8_t keystroke = 0;
    std::vector<std::uint8_t> bytes = {0, 0, 0, autoplay};
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        bytes.insert(bytes.end(), {longestGap, keystroke, 'x'});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(checkFuzzedGame(bytes));
    }
}
BENCHMARK(BM_FuzzedGame)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace frondel
