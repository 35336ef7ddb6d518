/*
 * Plays one game without a window: the autoplayer watches the display and adds its keys to the
 * record the display was given.
 */
#include "autoplay/autoplayer.h"
#include "core/program.h"
#include "hosts/headless/host.h"

namespace frondel {

Replay autoplayedGame(std::uint32_t clockTicks, std::int64_t polls) {
    Replay record;
    record.clock_ticks = clockTicks;
    HeadlessHost host(polls);
    Display display(host, record);
    GameState game;
    Autoplayer player(game, record);
    display.setObserver(&player);
    runProgram(display, game);
    return record;
}

}  // namespace frondel
