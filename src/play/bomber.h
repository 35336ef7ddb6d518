#pragma once

#include "core/game_state.h"

namespace frondel {

inline constexpr float bomberTop = 21;

// The wave's first heading: run 4 to 13 steps, then a direction (drawn in that order).
void startBomberHeading(Display& display, GameState& game);

// One pixel along the heading, held between 8 and 292; erased and redrawn even when it stays.
void stepBomber(Display& display, GameState& game);

}  // namespace frondel
