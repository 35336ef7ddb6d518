// The game's pieces laid out for a test: a display in graphics mode, a GameState with its five
// sprites built, and helpers that put figures on a copy of the screen to say what it should show.
#pragma once

#include <cmath>
#include <string>

#include "checks/whole_picture.h"
#include "core/game_state.h"
#include "display/pixel.h"
#include "display_machine.h"
#include "play/sprites.h"

namespace frondel::testing {

// The screen as play finds it after start-up: graphics on, cleared to cyan, sprites built in the
// run's own game.
struct PlayTable : Machine {
    PlayTable() {
        display.setScreenMode(7);
        display.setColours(0, 3);
        reserveSprites(game);
        buildSprites(display, game);
    }
};

// Exclusive-or of `block` onto `screen` at the pixel the game's coordinates round to.
inline void xorBlock(Screen& screen, const SpriteBlock& block, double x, double y) {
    const int left = toPixel(x);
    const int top = toPixel(y);
    for (int row = 0; row < block.height; ++row) {
        for (int column = 0; column < block.width; ++column) {
            screen.pixels[(top + row) * screenWidth + left + column] ^=
                block.pixels[row * block.width + column];
        }
    }
}

inline std::uint8_t blockPixel(const SpriteBlock& block, int x, int y) {
    return block.pixels[y * block.width + x];
}

// How many pixels of the two screens differ from `firstRow` down, for readable failures.
inline int differingPixels(const Screen& a, const Screen& b, int firstRow = 0) {
    int count = 0;
    for (std::size_t i = firstRow * screenWidth; i < a.pixels.size(); ++i) {
        count += a.pixels[i] != b.pixels[i] ? 1 : 0;
    }
    return count;
}

// Whether text row 1 shows `score` as the score line prints it: blue on colour 0 from column 1.
inline bool showsScore(const Screen& screen, float score) {
    const Screen printed = printedScore(score);
    const int cells = static_cast<int>(numberText(score).size());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8 * cells; ++x) {
            if (screen.at(x, y) != printed.at(x, y)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace frondel::testing
