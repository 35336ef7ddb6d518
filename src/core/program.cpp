/*
 * Runs start-up and then the waves, turning the ProgramEnd that play throws into a return value.
 */
#include "core/program.h"

#include "core/start_up.h"
#include "core/wave_loop.h"

namespace frondel {

ProgramEnd runProgram(Display& display, GameState& game) {
    try {
        startUp(display);
        playWaves(display, game);
    } catch (const ProgramEnd& end) {
        return end;
    }
    return ProgramEnd{EndReason::error};
}

}  // namespace frondel
