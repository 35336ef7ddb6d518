#include "play/catchers.h"

namespace frondel {

namespace {

constexpr float leftLimit = 1;
constexpr float rightLimit = 184;

}  // namespace

void putCatchers(Display& display, const GameState& game) {
    display.putBlock(game.catcherX, catcherTop, game.catcherSprite);
    display.putBlock(double{game.catcherX} + catcherGap, catcherTop, game.catcherSprite);
}

void handleKey(Display& display, GameState& game) {
    if (game.lastKey == "i") {
        display.endProgram(EndReason::quit);
    }
    putCatchers(display, game);
    const Extended o = truth(game.lastKey == "o");
    const Extended p = truth(game.lastKey == "p");
    game.catcherX = store(game.catcherX + 16 * o - 16 * p);
    if (game.catcherX < leftLimit) {
        game.catcherX = leftLimit;
    } else if (game.catcherX > rightLimit) {
        game.catcherX = rightLimit;
    }
    putCatchers(display, game);
}

// The sums are compared in extended precision, as computed.
bool catcherHit(const GameState& game) {
    const BombSlot& bomb = currentBomb(game);
    const Extended x = bomb.x;
    const Extended y = bomb.y;
    const Extended catcherX = game.catcherX;
    const bool inBand = 130 <= y && y < 138;
    const bool overLeft = x + 4 > catcherX && catcherX + 32 > x;
    const bool overRight = x + 4 > catcherX + 100 && catcherX + 132 > x;
    return inBand && (overLeft || overRight);
}

}  // namespace frondel
