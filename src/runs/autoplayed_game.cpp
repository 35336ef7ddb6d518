/*
 * Lets the autoplayer play a headless game, its keys going into the very record the display reads
 * from, and hands that record out.
 */
#include <utility>

#include "runs/autoplayer.h"
#include "runs/headless_run.h"

namespace frondel {

Replay autoplayedGame(std::uint32_t clockTicks, std::int64_t polls) {
    HeadlessRun run(Replay{.clock_ticks = clockTicks, .items = {}, .closedAt_ns = {}, .ending = {}},
                    polls);
    Autoplayer player(run.game, run.record);
    run.display.setObserver(&player);
    run.run();
    // The record is a member of a local, so without std::move the return would copy it.
    return std::move(run.record);
}

}  // namespace frondel
