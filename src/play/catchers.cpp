/*
 * Moves the pair of catchers by key and tests bombs against them. Only the left one's position is
 * stored; the right one is derived from it, so one limit check holds both.
 */
#include "play/catchers.h"

#include "play/flight.h"

namespace frondel {

void putCatchers(Display& display, const GameState& game) {
    display.putBlock(game.catcherX, catcherTop, game.catcherSprite);
    display.putBlock(double{game.catcherX} + catcherGap, catcherTop, game.catcherSprite);
}

void handleKey(Display& display, GameState& game) {
    if (game.lastKey == quitKey) {
        display.endProgram(EndReason::quit);
    }
    // Erases at the old catcherX, so it has to come before the move.
    putCatchers(display, game);
    // truth gives -1 for a match, hence the signs: "o" at 100 gives 100 - 16 = 84.
    const Extended o = truth(game.lastKey == leftKey);
    const Extended p = truth(game.lastKey == rightKey);
    game.catcherX = store(game.catcherX + catcherStep * o - catcherStep * p);
    if (game.catcherX < catcherLeftLimit) {
        game.catcherX = catcherLeftLimit;
    } else if (game.catcherX > catcherRightLimit) {
        game.catcherX = catcherRightLimit;
    }
    putCatchers(display, game);
}

// The sums are compared in extended precision, as computed.
bool catcherHit(const GameState& game) {
    const BombSlot& bomb = currentBomb(game);
    const Extended x = bomb.x;
    const Extended catcherX = game.catcherX;
    const bool inBand = inCatcherBand(bomb.y);
    // With catcherX at 100, this holds for bomb x strictly between 96 and 132, and overRight
    // between 196 and 232.
    const bool overLeft = x + 4 > catcherX && catcherX + 32 > x;
    const bool overRight = x + 4 > catcherX + 100 && catcherX + 132 > x;
    return inBand && (overLeft || overRight);
}

}  // namespace frondel
