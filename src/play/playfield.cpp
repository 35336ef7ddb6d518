/*
 * Paints the still parts of the screen: ground bands, score and return marks. Later calls paint
 * over earlier ones, so their order decides the colour of shared rows.
 */
#include "play/playfield.h"

#include "play/colours.h"

namespace frondel {

// Every row runs from x 0 to x 640; the line clips it to the screen's width.
void drawRows(Display& display, int firstRow, int lastRow, int colour) {
    for (int y = firstRow; y <= lastRow; ++y) {
        display.drawLine(0, y, 640, y, colour);
    }
}

void drawPlayfield(Display& display) {
    // Rows 150 and 180 belong to two bands each and keep the later colour, dark grey and magenta.
    drawRows(display, 50, 150, colours::green);
    drawRows(display, 150, 180, colours::darkGrey);
    drawRows(display, 180, 300, colours::magenta);
    display.drawLine(0, 178, 640, 178, colours::magenta);
}

void showScore(Display& display, const GameState& game) {
    display.moveCursor(1, 1);
    display.setColours(colours::blue);
    display.printNumber(game.score);
    display.endLine();
}

void drawReturnMarks(Display& display, const GameState& game) {
    // Three returns left give marks at x 298, 296 and 294; zero gives none.
    for (int j = 1; j <= whole(game.returnsLeft); ++j) {
        display.drawLine(returnMarkX(j), markTop, returnMarkX(j), markTop + 1, colours::magenta);
    }
}

}  // namespace frondel
