#pragma once

#include "core/game_state.h"

namespace frondel {

// Counts the returned bomb of currentSlot against the wave, updates the marks and adds half its
// air time to the score.
void scoreReturn(Display& display, GameState& game);

}  // namespace frondel
