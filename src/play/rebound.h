#pragma once

#include "core/game_state.h"

namespace frondel {

// One step along the bomb's parabola: gravity 0.009 per update, sideways 1.1 times its speed; a
// catcher strike sends it up again, a side returns it, the ground explodes it.
void updateReboundingBomb(Display& display, GameState& game);

}  // namespace frondel
