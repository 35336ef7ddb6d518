/*
 * Takes a bomb from Idle through release and fall to a catcher strike or the ground. All of it
 * works on the slot currentSlot names. Drawing is by exclusive-or, so position and frame may
 * change only between the erasing put and the redrawing one.
 */
#include "play/bombs.h"

#include "play/catchers.h"
#include "play/explosion.h"
#include "play/sprites.h"

namespace frondel {

void putBomb(Display& display, const GameState& game) {
    const BombSlot& bomb = currentBomb(game);
    display.putBlock(bomb.x, bomb.y, bombSprite(game, bomb));
}

void reportStrike(Display& display, const GameState& game, bool rebounding) {
    const BombSlot& bomb = currentBomb(game);
    display.report({.kind = GameEvent::Kind::strike,
                    .wave = waveNumber(game),
                    .slot = whole(game.currentSlot),
                    .x = bomb.x,
                    .y = bomb.y,
                    .rebounding = rebounding});
}

namespace {

// Drops the bomb of currentSlot at the bomber with a random sideways speed.
void releaseBomb(Display& display, GameState& game) {
    BombSlot& bomb = currentBomb(game);
    game.releasedThisPass = 1;
    bomb.state = BombState::Falling;
    bomb.y = releaseY;
    bomb.x = game.bomberX;
    // Frame 1 shows this same sprite, so the first putBomb of the fall erases exactly what is
    // drawn here.
    display.putBlock(bomb.x, bomb.y, game.bombSpriteA);
    const Extended r1 = display.randomUnit();
    const Extended r2 = display.randomUnit();
    // Speed runs from 0.5 to just under 1.1, for example 0.6 * 0.5 + 0.5 = 0.8; r1 below one half
    // turns it leftwards.
    bomb.vx = store(constant(0.6) * r2 + constant(0.5));
    if (10 * r1 < 5) {
        bomb.vx = -bomb.vx;
    }
    bomb.frame = 1;
    bomb.airTime = 0;
    display.report({.kind = GameEvent::Kind::release,
                    .wave = waveNumber(game),
                    .slot = whole(game.currentSlot),
                    .x = bomb.x});
}

}  // namespace

void updateIdleBomb(Display& display, GameState& game) {
    // Drawn before the check for an earlier release, so a blocked slot still uses up one random
    // number.
    const Extended r = display.randomUnit();
    // A larger divisor makes releases rarer: at 7 the bomb drops only when r is at most about 0.1.
    if (game.releaseDivisor * r > constant(0.7)) {
        return;
    }
    if (game.releasedThisPass == 1) {
        return;
    }
    releaseBomb(display, game);
}

void updateFallingBomb(Display& display, GameState& game) {
    BombSlot& bomb = currentBomb(game);
    putBomb(display, game);
    fall(bomb);
    // The explosion is drawn where the bomb landed, before any side puts it back.
    if (landed(bomb)) {
        explodeAndEnd(display, game);
    }
    bounceOffSides(bomb);
    if (catcherHit(game)) {
        reportStrike(display, game, false);
        bomb.state = BombState::Rebounding;
        // Falling ignores vy; this upward speed is first used by the next update, as a rebounding
        // bomb.
        bomb.vy = -1;
    }
    bomb.frame = nextFrame(bomb.frame);
    putBomb(display, game);
    bomb.airTime = store(Extended{bomb.airTime} + 1);
}

}  // namespace frondel
