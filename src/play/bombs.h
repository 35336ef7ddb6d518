#pragma once

#include "core/game_state.h"
#include "play/flight.h"

namespace frondel {

inline constexpr float releaseY = 42;

// The release chance of an Idle slot, drawn on every visit; at most one release per pass.
void updateIdleBomb(Display& display, GameState& game);

// Erase, fall 0.8, drift, ground, side walls, catcher strike, next frame, redraw.
void updateFallingBomb(Display& display, GameState& game);

// Puts the bomb of currentSlot with the sprite of its frame: a draw, or an erase if it is there.
void putBomb(Display& display, const GameState& game);

// The next animation frame: 1 becomes 2, anything else 1.
inline float nextFrame(float frame) {
    return frame == 1 ? 2 : 1;
}

// Logs a catcher strike on the bomb of currentSlot.
void reportStrike(Display& display, const GameState& game, bool rebounding);

}  // namespace frondel
