/*
 * Plays the ending and never returns to the bomb handlers, which call it after erasing the bomb
 * and moving it to its landing place. The event is reported before any drawing, and the program
 * ends only after the last flash.
 */
#include "play/explosion.h"

#include "play/bomber.h"
#include "play/colours.h"
#include "play/playfield.h"

namespace frondel {

namespace {

constexpr int circles = 120;
constexpr int pauseCount = 120;
constexpr int flashes = 90;
constexpr int lastBandColour = colours::green;

// The green and the dark grey band, row 150 twice as the playfield has it.
void paintBands(Display& display, int colour) {
    drawRows(display, 50, 150, colour);
    drawRows(display, 150, 180, colour);
}

}  // namespace

void explodeAndEnd(Display& display, GameState& game) {
    const BombSlot& bomb = currentBomb(game);
    display.report({.kind = GameEvent::Kind::explode,
                    .wave = waveNumber(game),
                    .slot = whole(game.currentSlot),
                    .x = bomb.x,
                    .y = bomb.y});
    // Putting the same sprite again erases the bomber, which leaves its place clear for the second
    // picture.
    display.putBlock(game.bomberX, bomberTop, game.bomberSprite);
    display.putBlock(game.bomberX, bomberTop, game.bomberAltSprite);
    for (int radius = 1; radius <= circles; ++radius) {
        display.drawCircle(bomb.x, bomb.y, radius, colours::yellow);
        for (int count = 1; count <= pauseCount; ++count) {
            display.pauseStep();
        }
    }
    for (int flash = 1; flash <= flashes; ++flash) {
        // Each flash takes two random numbers, background first and bands second.
        display.setColours(0, randomColour(display));
        int bandColour = randomColour(display);
        // The last flash still draws its band number, then drops it, so both bands end up green.
        if (flash == flashes) {
            bandColour = lastBandColour;
        }
        paintBands(display, bandColour);
    }
    display.setColours(0, whole(game.waveColour));
    display.endProgram(EndReason::explosion);
}

}  // namespace frondel
