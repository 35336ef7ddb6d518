/*
 * Shows the title screen and holds it until a key arrives, then leaves a cleared screen for play.
 */
#include "core/start_up.h"

#include "play/colours.h"

namespace frondel {

namespace {

constexpr int graphicsMode = 7;

// Radius 1 to 200 in steps of 0.25: 797 circles.
void drawTitleDisc(Display& display) {
    // Multiples of 0.25 are exact in binary, so step 796 gives exactly 200 and the last circle is
    // drawn.
    for (int step = 0; 1 + step * 0.25 <= 200; ++step) {
        display.drawCircle(160, 100, 1 + step * 0.25, colours::yellow);
    }
}

}  // namespace

void waitForKey(Display& display) {
    // An empty string means no key yet.
    while (display.pollKey().empty()) {
    }
}

void startUp(Display& display) {
    display.clearScreen();
    display.seedRandom(display.timeOfDay());
    display.setScreenMode(graphicsMode);
    display.setColours(0, 0);
    drawTitleDisc(display);
    display.moveCursor(13, 17);
    display.setColours(colours::lightBlue);
    display.printText("FRONDEL 3");
    display.endLine();
    waitForKey(display);
    display.clearScreen();
    display.setColours(0, colours::cyan);
}

}  // namespace frondel
