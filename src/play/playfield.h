#pragma once

#include "core/game_state.h"

namespace frondel {

// Rows firstRow to lastRow, both included, in one colour across the screen.
void drawRows(Display& display, int firstRow, int lastRow, int colour);

// The green, dark grey and magenta bands and the magenta line across the grey band.
void drawPlayfield(Display& display);

// The score at row 1, column 1, in blue.
void showScore(Display& display, const GameState& game);

// One two-pixel mark at the top right for each return the wave still needs.
void drawReturnMarks(Display& display, const GameState& game);

// The upper of the two rows of the return marks.
inline constexpr int markTop = 3;

// Column of return mark j: mark 1 at x 298, then leftwards every other column.
constexpr int returnMarkX(int j) {
    return 300 - 2 * j;
}

}  // namespace frondel
