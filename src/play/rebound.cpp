#include "play/rebound.h"

#include "play/bombs.h"
#include "play/catchers.h"
#include "play/explosion.h"
#include "play/scoring.h"

namespace frondel {

void updateReboundingBomb(Display& display, GameState& game) {
    BombSlot& bomb = currentBomb(game);
    putBomb(display, game);
    bomb.x = store(bomb.x + constant(1.1) * bomb.vx);
    bomb.y = store(Extended{bomb.y} + bomb.vy);
    bomb.vy = store(bomb.vy + constant(0.009));
    if (catcherHit(game)) {
        reportStrike(display, game, true);
        bomb.vy = store(-constant(0.8));
    }
    if (bomb.x < leftSide || bomb.x > rightSide) {
        bomb.state = BombState::Idle;
        scoreReturn(display, game);
        return;
    }
    if (bomb.y > groundY) {
        explodeAndEnd(display, game);
    }
    bomb.frame = nextFrame(bomb.frame);
    putBomb(display, game);
    bomb.airTime = store(Extended{bomb.airTime} + 1);
}

}  // namespace frondel
