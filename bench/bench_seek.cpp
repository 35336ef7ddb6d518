// What a seek in a watched replay costs: the game run again headless from its start to the wanted
// poll, which is all the window waits for before it shows the picture there.
#include <benchmark/benchmark.h>

#include "runner/watched_replay.h"
#include "runs/autoplayer.h"
#include "runs/headless_run.h"

namespace frondel {
namespace {

// The autoplayer's game from clock reading 0 ends its 25th wave at this poll.
constexpr std::int64_t twentyFiveWaves_polls = 758'021;

// A seek from anywhere to the end of a 25-wave replay, the longest a seek in it can be: the run
// from poll 1 to the last.
void BM_SeekThroughTwentyFiveWaves(benchmark::State& state) {
    const Replay input = autoplayedGame(0, twentyFiveWaves_polls);
    for (auto _ : state) {
        HeadlessRun run(input, twentyFiveWaves_polls - 1);
        benchmark::DoNotOptimize(run.run());
    }
    state.SetLabel("to poll 758,021, wave 25's end");
}
BENCHMARK(BM_SeekThroughTwentyFiveWaves)->Unit(benchmark::kMillisecond);

// The reading of that replay to its end before the viewer's first picture, alone (0) and told
// every so often how it goes (1; here told, and nothing done): what keeping the window live costs.
void BM_ReadTwentyFiveWaves(benchmark::State& state) {
    const Replay input = autoplayedGame(0, twentyFiveWaves_polls);
    std::int64_t told = 0;
    const ReadingWatch watch = [&](std::int64_t, const Screen&, Replay&, double) { ++told; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(measureReplay(input, state.range(0) != 0 ? watch : nullptr));
    }
    benchmark::DoNotOptimize(told);
    state.SetLabel(state.range(0) != 0 ? "watched every 64 pace steps" : "alone");
}
BENCHMARK(BM_ReadTwentyFiveWaves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace frondel
