#pragma once

#include "core/game_state.h"

namespace frondel {

// Reserves the storage of the five sprite blocks, in order, as arrays of 4-byte elements: room
// to spare for each block.
void reserveSprites(GameState& game);

// Draws each table at the top-left corner, captures it into its sprite block and clears the
// screen again.
void buildSprites(Display& display, GameState& game);

// The picture a bomb shows: bombSpriteA in frame 1, bombSpriteB otherwise.
inline const SpriteBlock& bombSprite(const GameState& game, const BombSlot& bomb) {
    return bomb.frame == 1 ? game.bombSpriteA : game.bombSpriteB;
}

}  // namespace frondel
