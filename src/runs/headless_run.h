// The one way to run the game headless: a record, the headless host, the display on them and a
// game. Replays, the autoplayer, the icon, the benchmarks, the fuzz checks and the tests all build
// their runs from it, so that a run set up anywhere is the same machine.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "core/game_state.h"
#include "hosts/headless/host.h"

namespace frondel {

struct HeadlessRun {
    // With a poll limit the run ends, reason "limit", when poll maxPolls + 1 is about to begin.
    explicit HeadlessRun(Replay input = {},
                         std::int64_t maxPolls = std::numeric_limits<std::int64_t>::max())
        : record(std::move(input)), host(maxPolls), display(host, record) {}

    // The display holds on to the record and the host.
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // The whole program, from the title screen to its end, watched by the display's observer.
    ProgramEnd run();

    Replay record;
    HeadlessHost host;
    Display display;
    GameState game;
};

// The headless host alone, for a run that the runner sets up around its outputs (--headless);
// the run ends, reason "limit", when poll maxPolls + 1 is about to begin.
std::unique_ptr<Host> headlessHost(std::int64_t maxPolls);

}  // namespace frondel
