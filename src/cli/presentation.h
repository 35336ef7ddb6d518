// How the player asked for the game to be shown, from the command line and the settings file.
// The command line's own words for it: the runner tells a host what these mean for it
// (runner/live_host.cpp).
#pragma once

#include <cstdint>

#include "hosts/live/flashing.h"

namespace frondel {

struct Presentation {
    enum class Filter : std::uint8_t { sharp, nearest };
    enum class Aspect : std::uint8_t { fourThree, square };

    bool fullscreen = false;
    int scale = 0;       // first window size as a multiple of 320 x 240; 0 picks one that fits
    double speed = 1.0;  // multiplies the pace of the virtual clock
    Filter filter = Filter::sharp;
    Aspect aspect = Aspect::fourThree;
    // Reduced: big changes of the picture are shown at most three times a second.
    live::Flashing flashing = live::Flashing::full;
    bool liveKeys = true;  // false while watching a replay: what is typed is not given to the game
    bool pauseWhenAway = true;   // losing the focus or being minimised pauses
    bool steeringArrows = true;  // the Left and Right arrows type the game's steering keys
    bool titleHint = true;       // a line of help over the picture until the first key
    bool hud = true;             // the badge with the score, the wave, the returns and the best
    bool confirmQuit = false;    // the quit key during a wave asks first
};

}  // namespace frondel
