#include "play/playfield.h"

namespace frondel {

namespace {

constexpr int green = 2;
constexpr int darkGrey = 8;
constexpr int magenta = 5;
constexpr int blue = 1;

// Every row runs from x 0 to x 640; the line clips it to the screen's width.
void drawRows(Display& display, int firstRow, int lastRow, int colour) {
    for (int y = firstRow; y <= lastRow; ++y) {
        display.drawLine(0, y, 640, y, colour);
    }
}

}  // namespace

void drawPlayfield(Display& display) {
    drawRows(display, 50, 150, green);
    drawRows(display, 150, 180, darkGrey);
    drawRows(display, 180, 300, magenta);
    display.drawLine(0, 178, 640, 178, magenta);
}

void showScore(Display& display, const GameState& game) {
    display.moveCursor(1, 1);
    display.setColours(blue);
    display.printNumber(game.score);
    display.endLine();
}

void drawReturnMarks(Display& display, const GameState& game) {
    for (int j = 1; j <= whole(game.returnsLeft); ++j) {
        display.drawLine(returnMarkX(j), 3, returnMarkX(j), 4, magenta);
    }
}

}  // namespace frondel
