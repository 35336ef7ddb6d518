// The machine in an SDL2 window: the picture at 4:3, crisp and letterboxed; the keyboard (and a
// gamepad) as the PC's keystrokes; the virtual clock kept in step with real time. SDL itself stays
// inside the window host's source files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/host.h"

namespace frondel {

// A square picture for the window's title bar and task switcher, 0xAARRGGBB row by row.
struct WindowIcon {
    int size = 0;
    std::vector<std::uint32_t> argb;
};

struct WindowOptions {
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
    bool liveKeys = true;  // false while watching a replay: what is typed is not given to the game
    bool pauseWhenAway = true;   // losing the focus or being minimised pauses
    bool steeringArrows = true;  // the Left and Right arrows type "o" and "p"
    bool titleHint = true;       // a line of help over the picture until the first key
    std::string badge;           // shown in a corner while the run lasts: "REPLAY", "DEMO"
    WindowIcon icon;             // none when empty
    // What the screenshot key does with the game's picture, true when it was saved; without it
    // the key does nothing.
    std::function<bool(const Screen&)> saveScreenshot;
};

// No window could be opened (no display, no video driver).
class HostError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class WindowHost final : public Host {
  public:
    // Opens the window titled "FRONDEL 3"; throws HostError when it cannot.
    explicit WindowHost(const WindowOptions& options);
    // Closes the window; the desktop is as it was, also after fullscreen.
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void beforePoll(std::int64_t poll, Replay& record) override;
    void keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) override;

    // After a game's end: shows its last picture with `panel`'s lines over it until Space or
    // Enter (true: the window is ready for a new run, from poll 1 and virtual time 0, that key
    // its first keystroke) or Esc, a close request or a signal (false).
    bool offerAnotherGame(const Screen& last, const std::vector<std::string>& panel);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace frondel
