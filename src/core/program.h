#pragma once

#include "core/game_state.h"
#include "display/display.h"

namespace frondel {

// The whole program from the title screen to its end, which it returns.
ProgramEnd runProgram(Display& display, GameState& game);

}  // namespace frondel
