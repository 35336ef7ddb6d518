/*
 * Advances play by one pass: two counters decide when the bomber and the bombs move, then a key is
 * polled.
 */
#include "core/wave_loop.h"
#include "play/bomber.h"
#include "play/bombs.h"
#include "play/catchers.h"
#include "play/rebound.h"

namespace frondel {

void updateBombs(Display& display, GameState& game) {
    game.releasedThisPass = 0;
    for (int slot = 1; slot <= whole(game.slotCount); ++slot) {
        game.currentSlot = static_cast<float>(slot);
        // Read once, so a bomb whose update changes its state waits for the next pass to be
        // handled under the new one.
        const float state = currentBomb(game).state;
        if (state == BombState::Idle) {
            updateIdleBomb(display, game);
        } else if (state == BombState::Falling) {
            updateFallingBomb(display, game);
        } else if (state == BombState::Rebounding) {
            updateReboundingBomb(display, game);
        }
    }
}

void runTick(Display& display, GameState& game) {
    game.bomberTicks = store(Extended{game.bomberTicks} + 1);
    if (game.bomberTicks > 80) {
        stepBomber(display, game);
        game.bomberTicks = 0;
    }
    game.bombTicks = store(Extended{game.bombTicks} + 1);
    // More slots mean more frequent updates: with 3 the limit is 76, reached on pass 77; with 20
    // it is 25, on pass 26.
    if (game.bombTicks > 85 - 3 * Extended{game.slotCount}) {
        updateBombs(display, game);
        game.bombTicks = 0;
    }
    game.lastKey = display.pollKey();
    if (!game.lastKey.empty()) {
        handleKey(display, game);
    }
}

}  // namespace frondel
