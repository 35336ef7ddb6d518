// The game alone on a long replay, timed inside the process: built natively and for node, it
// compares the two builds' game code without node's start-up or the command line around it.
// Usage: frondel_long_replay [POLLS [RUNS]]   (1,000,000 polls and 5 runs by default)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "runs/autoplayer.h"
#include "runs/headless_run.h"

int main(int argc, char** argv) {
    using namespace frondel;
    const std::int64_t polls = argc > 1 ? std::stoll(argv[1]) : 1'000'000;
    const int runs = argc > 2 ? std::stoi(argv[2]) : 5;
    if (polls < 1 || runs < 1) {
        std::cerr << "usage: frondel_long_replay [POLLS [RUNS]]\n";
        return 2;
    }
    const Replay input = autoplayedGame(0, polls);
    std::vector<double> times_ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        HeadlessRun run(input, polls);
        const ProgramEnd end = run.run();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        times_ms.push_back(took.count());
        std::cout << "run " << i + 1 << ": " << took.count() << " ms, ended by "
                  << endReasonName(end.reason) << ", score " << run.game.score << "\n";
    }
    std::nth_element(times_ms.begin(), times_ms.begin() + runs / 2, times_ms.end());
    std::cout << "median of " << runs << ": " << times_ms[runs / 2] << " ms for " << polls
              << " polls\n";
    return 0;
}
