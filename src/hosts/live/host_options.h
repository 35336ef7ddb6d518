// What a host a player watches is asked for, and the error when it cannot be had. The runner
// fills it in from the presentation the player asked for (cli/presentation.h) and what the
// program adds: the game's keys, its icon, the badge, the screenshot key.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/screen.h"
#include "hosts/live/fame_view.h"
#include "hosts/live/flashing.h"

namespace frondel {

// A square picture for the window's title bar and task switcher, 0xAARRGGBB row by row.
struct WindowIcon {
    int size = 0;
    std::vector<std::uint32_t> argb;
};

// The keystrokes the window's other controls type: the Left and Right arrows (with
// steeringArrows) and a gamepad's left and right, its south button and its Back button. They
// are the game's keys, which the program names; 0 types nothing.
struct ControlKeys {
    std::uint8_t left = 0;
    std::uint8_t right = 0;
    std::uint8_t start = 0;
    std::uint8_t quit = 0;
};

struct HostOptions {
    enum class Filter : std::uint8_t { sharp, nearest };
    enum class Aspect : std::uint8_t { fourThree, square };
    // How the picture reaches the window: through SDL's renderer when it has a GPU to draw with,
    // else straight into the window's pixels; or through the renderer always, which the tests
    // use to check that path on a machine without a GPU.
    enum class Drawing : std::uint8_t { cheapest, renderer };

    bool fullscreen = false;
    int scale = 0;       // first window size as a multiple of 320 x 240; 0 picks one that fits
    double speed = 1.0;  // multiplies the pace of the virtual clock
    Filter filter = Filter::sharp;
    Aspect aspect = Aspect::fourThree;
    Drawing drawing = Drawing::cheapest;
    // Reduced: big changes of the picture are shown at most three times a second.
    live::Flashing flashing = live::Flashing::full;
    bool liveKeys = true;  // false while watching a replay: what is typed is not given to the game
    bool pauseWhenAway = true;   // losing the focus or being minimised pauses
    bool steeringArrows = true;  // the Left and Right arrows type keys.left and keys.right
    bool titleHint = true;       // lines of help over the title and the bonus screen
    bool hud = true;             // the badge with score, wave, returns needed and best
    bool confirmQuit = false;    // the quit key during a wave asks "Quit? y / n" first
    ControlKeys keys;
    std::string badge;          // shown in a corner while the run lasts: "REPLAY", "DEMO"
    std::string openingNotice;  // shown in a corner for a few seconds when the window opens
    WindowIcon icon;            // none when empty
    // The hall of fame shown at F2; without it F2 shows nothing.
    FameReader hallOfFame;
    // What the screenshot key does with the game's picture, true when it was saved; without it
    // the key does nothing.
    std::function<bool(const Screen&)> saveScreenshot;
    std::string screenshotFolder;  // where saveScreenshot puts them, as the notice names it
};

// No window could be opened (no display, no video driver).
class HostError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace frondel
