#pragma once

#include "core/game_state.h"
#include "display/display.h"

namespace frondel {

// The top level of play: the start of play, then waves without end. Leaves only by ending the
// program (quit key, explosion, Ctrl+Break).
[[noreturn]] void playWaves(Display& display, GameState& game);

// One pass of a wave's main loop: the bomber counter, the bomb counter, one keyboard poll.
void runTick(Display& display, GameState& game);

// The bomb update pass: each slot in play, in order, by its state.
void updateBombs(Display& display, GameState& game);

}  // namespace frondel
