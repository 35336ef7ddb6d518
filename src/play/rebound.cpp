/*
 * Carries a struck bomb along its arc until it leaves by a side or lands, erasing it first and
 * redrawing it only if it flies on.
 */
#include "play/rebound.h"

#include "play/bombs.h"
#include "play/catchers.h"
#include "play/explosion.h"
#include "play/flight.h"
#include "play/scoring.h"

namespace frondel {

void updateReboundingBomb(Display& display, GameState& game) {
    BombSlot& bomb = currentBomb(game);
    putBomb(display, game);
    rebound(bomb);
    if (catcherHit(game)) {
        reportStrike(display, game, true);
        bomb.vy = store(-constant(0.8));
    }
    // Tested before the ground, so a bomb past both counts as returned.
    if (pastSide(bomb)) {
        bomb.state = BombState::Idle;
        scoreReturn(display, game);
        return;
    }
    if (landed(bomb)) {
        explodeAndEnd(display, game);
    }
    bomb.frame = nextFrame(bomb.frame);
    putBomb(display, game);
    bomb.airTime = store(Extended{bomb.airTime} + 1);
}

}  // namespace frondel
