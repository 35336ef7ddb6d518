/*
 * Walks the bomber one pixel a step along a random heading that lasts until its run counter falls
 * below zero. Random numbers are drawn in a fixed order, run first at the start and direction
 * first later, so swapping them changes the whole sequence.
 */
#include "play/bomber.h"

namespace frondel {

namespace {

constexpr float leftLimit = 8;
constexpr float rightLimit = 292;

float randomDirection(Display& display) {
    return 10 * Extended{display.randomUnit()} < 5 ? -1 : 1;
}

// A new heading inside a step: a direction, then a run of 5 to 64 steps (the other order).
void pickBomberHeading(Display& display, GameState& game) {
    game.bomberDir = randomDirection(display);
    game.bomberRun = store(5 + floor(60 * Extended{display.randomUnit()}));
}

}  // namespace

void startBomberHeading(Display& display, GameState& game) {
    game.bomberRun = store(4 + floor(10 * Extended{display.randomUnit()}));
    game.bomberDir = randomDirection(display);
}

void stepBomber(Display& display, GameState& game) {
    const float oldX = game.bomberX;
    game.bomberX = store(Extended{game.bomberX} + game.bomberDir);
    game.bomberRun = store(Extended{game.bomberRun} - 1);
    // The move is already made, so a new heading takes effect next step; a run of 5 lasts six
    // moves, down to -1.
    if (game.bomberRun < 0) {
        pickBomberHeading(display, game);
    }
    if (game.bomberX < leftLimit) {
        game.bomberX = leftLimit;
    } else if (game.bomberX > rightLimit) {
        game.bomberX = rightLimit;
    }
    display.putBlock(oldX, bomberTop, game.bomberSprite);
    display.putBlock(game.bomberX, bomberTop, game.bomberSprite);
}

}  // namespace frondel
