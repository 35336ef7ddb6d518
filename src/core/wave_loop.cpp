/*
 * Plays the game wave after wave. Sprites, playfield and starting values are set up once; each
 * wave is then prepared, ticked until returnsLeft is used up, and closed with a bonus and harder
 * values for the next. GameState carries everything between these steps, and the loop has no exit
 * of its own: a thrown ProgramEnd leaves it.
 */
#include "core/wave_loop.h"

#include <algorithm>

#include "core/start_up.h"
#include "play/bomber.h"
#include "play/catchers.h"
#include "play/colours.h"
#include "play/playfield.h"
#include "play/sprites.h"

namespace frondel {

namespace {

constexpr int bonusPrints = 5000;

void startOfPlay(Display& display, GameState& game) {
    reserveSprites(game);
    buildSprites(display, game);
    drawPlayfield(display);
}

void setStartValues(Display& display, GameState& game) {
    game.bomberX = 100;
    display.putBlock(game.bomberX, bomberTop, game.bomberSprite);
    game.returnsLeft = 5;
    game.slotCount = 3;
    game.releaseDivisor = 180;
    game.returnsBase = 5;
    game.score = 0;
    showScore(display, game);
    game.catcherX = 16;
    putCatchers(display, game);
    // setUpWave adds 1 before play begins, so the first wave runs with 3 and waveNumber gives 1.
    game.waveColour = 2;
}

void setUpWave(Display& display, GameState& game) {
    startBomberHeading(display, game);
    showScore(display, game);
    game.waveColour = store(Extended{game.waveColour} + 1);
    display.setColours(0, whole(game.waveColour));
    for (int slot = 1; slot <= whole(game.slotCount); ++slot) {
        game.currentSlot = static_cast<float>(slot);
        // A slot that has just come into use still holds state 0, which updateBombs passes over;
        // Idle brings it into play.
        currentBomb(game).state = BombState::Idle;
    }
    drawReturnMarks(display, game);
    game.bombTicks = 0;
    game.bomberTicks = 0;
}

// Must run before slotCount grows and setUpWave makes the slots Idle, since the states tell which
// bombs are on the screen.
void eraseLiveBombs(Display& display, GameState& game) {
    for (int slot = 1; slot <= whole(game.slotCount); ++slot) {
        game.currentSlot = static_cast<float>(slot);
        const BombSlot& bomb = currentBomb(game);
        if (bomb.state > BombState::Idle) {
            display.putBlock(bomb.x, bomb.y, bombSprite(game, bomb));
        }
    }
}

void flashBonusLine(Display& display) {
    for (int i = 0; i < bonusPrints; ++i) {
        display.moveCursor(2, 13);
        display.setColours(randomColour(display));
        display.printText("B O N U S + 300");
        display.endLine();
    }
}

// The table has 20 slots. The wave after wave 18 would need a 21st; from there on the number of
// slots stays at 20 while every other per-wave change goes on, so play never runs off the table.
void makeNextWaveHarder(GameState& game) {
    game.returnsLeft = store(Extended{game.returnsBase} + 3);
    game.releaseDivisor = store(Extended{game.releaseDivisor} - 2);
    game.slotCount = store(std::min<Extended>(Extended{game.slotCount} + 1, bombSlots));
    game.score = store(Extended{game.score} + 300);
}

void endWave(Display& display, GameState& game) {
    // Reported before makeNextWaveHarder, so the score sent does not yet include the 300 bonus.
    display.report(
        {.kind = GameEvent::Kind::waveEnd, .wave = waveNumber(game), .score = game.score});
    eraseLiveBombs(display, game);
    flashBonusLine(display);
    waitForKey(display);
    display.moveCursor(2, 13);
    display.printText("                  ");
    display.endLine();
    makeNextWaveHarder(game);
}

}  // namespace

void playWaves(Display& display, GameState& game) {
    // Builds the sprites that setStartValues puts on the screen, so it has to come first.
    startOfPlay(display, game);
    setStartValues(display, game);
    for (;;) {
        setUpWave(display, game);
        // Tested between ticks, so the tick that uses up the last return still finishes, keyboard
        // poll included.
        while (game.returnsLeft > 0) {
            runTick(display, game);
        }
        endWave(display, game);
    }
}

}  // namespace frondel
