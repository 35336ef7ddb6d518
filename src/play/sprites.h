#pragma once

#include <vector>

#include "core/game_state.h"

namespace frondel {

// Reserves the storage of the five sprite blocks, in order, as arrays of 4-byte elements: room
// to spare for each block.
void reserveSprites(GameState& game);

// The five pixel tables one after another, each ended by -1: 821 colour numbers, each standing
// for two pixels side by side.
const std::vector<int>& pixelTables();

// Draws each table at the top-left corner, captures it into its sprite block and clears the
// screen again.
void buildSprites(Display& display, GameState& game);

// Draws the table starting at `readPosition` with `valuesPerRow` values per row from (1, 1) and
// leaves `readPosition` after its -1.
void drawPixelTable(Display& display, std::size_t& readPosition, int valuesPerRow);

// The picture a bomb shows: bombSpriteA in frame 1, bombSpriteB otherwise.
inline const SpriteBlock& bombSprite(const GameState& game, const BombSlot& bomb) {
    return bomb.frame == 1 ? game.bombSpriteA : game.bombSpriteB;
}

}  // namespace frondel
