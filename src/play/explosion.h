#pragma once

#include "core/game_state.h"

namespace frondel {

// The bomber's second picture, 120 circles around the landed bomb of currentSlot, 90 flashes of
// the sky and the bands, then the end of the program.
[[noreturn]] void explodeAndEnd(Display& display, GameState& game);

}  // namespace frondel
