#pragma once

#include "display/display.h"

namespace frondel {

// Clears, seeds the generator from the clock, shows the title disc and "FRONDEL 3", waits for a
// key and clears the screen to cyan.
void startUp(Display& display);

// Polls until a key arrives; the key is used for nothing else.
void waitForKey(Display& display);

}  // namespace frondel
