// A whole program run on the headless host, for tests: fed from a record, watched if asked.
#pragma once

#include <cstdint>
#include <limits>

#include "core/program.h"
#include "hosts/headless/host.h"

namespace frondel::testing {

struct HeadlessRun {
    explicit HeadlessRun(Replay input,
                         std::int64_t maxPolls = std::numeric_limits<std::int64_t>::max())
        : record(std::move(input)), host(maxPolls), display(host, record) {}

    ProgramEnd run() { return runProgram(display, game); }

    Replay record;
    HeadlessHost host;
    Display display;
    GameState game;
};

}  // namespace frondel::testing
