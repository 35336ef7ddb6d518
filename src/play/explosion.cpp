#include "play/explosion.h"

#include "play/bomber.h"

namespace frondel {

namespace {

constexpr int yellow = 14;
constexpr int circles = 120;
constexpr int pauseCount = 120;
constexpr int flashes = 90;
constexpr int lastBandColour = 2;

int randomColour(Display& display) {
    return whole(1 + floor(15 * Extended{display.randomUnit()}));
}

void paintBands(Display& display, int colour) {
    for (int row = 50; row <= 150; ++row) {
        display.drawLine(0, row, 640, row, colour);
    }
    for (int row = 150; row <= 180; ++row) {
        display.drawLine(0, row, 640, row, colour);
    }
}

}  // namespace

void explodeAndEnd(Display& display, GameState& game) {
    const BombSlot& bomb = currentBomb(game);
    display.report({.kind = GameEvent::Kind::explode,
                    .wave = waveNumber(game),
                    .slot = whole(game.currentSlot),
                    .x = bomb.x,
                    .y = bomb.y});
    display.putBlock(game.bomberX, bomberTop, game.bomberSprite);
    display.putBlock(game.bomberX, bomberTop, game.bomberAltSprite);
    for (int radius = 1; radius <= circles; ++radius) {
        display.drawCircle(bomb.x, bomb.y, radius, yellow);
        for (int count = 1; count <= pauseCount; ++count) {
            display.pauseStep();
        }
    }
    for (int flash = 1; flash <= flashes; ++flash) {
        display.setColours(0, randomColour(display));
        int bandColour = randomColour(display);
        if (flash == flashes) {
            bandColour = lastBandColour;
        }
        paintBands(display, bandColour);
    }
    display.setColours(0, whole(game.waveColour));
    display.endProgram(EndReason::explosion);
}

}  // namespace frondel
