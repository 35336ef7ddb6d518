#include "play/scoring.h"

#include "play/colours.h"
#include "play/playfield.h"

namespace frondel {

// Only the top pixel of the marks is repainted, and in colour 3 rather than the background, so a
// used mark stays visible in every wave whose background does not show as cyan.
void scoreReturn(Display& display, GameState& game) {
    const int marksBefore = whole(game.returnsLeft);
    for (int i = 1; i <= marksBefore; ++i) {
        display.plotPoint(returnMarkX(i), markTop, colours::cyan);
    }
    game.returnsLeft = store(Extended{game.returnsLeft} - 1);
    if (game.returnsLeft < 0) {
        game.returnsLeft = 0;
    }
    for (int i = 1; i <= whole(game.returnsLeft); ++i) {
        display.plotPoint(returnMarkX(i), markTop, colours::magenta);
    }
    const BombSlot& bomb = currentBomb(game);
    game.score = store(game.score + floor(Extended{bomb.airTime} / 2));
    // Reported before the score is shown: a Ctrl+Break acted on at that print ends the run, and
    // the return it counts must already be in the log.
    display.report({.kind = GameEvent::Kind::bombReturn,
                    .wave = waveNumber(game),
                    .slot = whole(game.currentSlot),
                    .airTime = bomb.airTime,
                    .score = game.score});
    showScore(display, game);
}

}  // namespace frondel
