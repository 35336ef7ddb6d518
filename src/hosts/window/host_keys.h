// The window's own keys, which never reach the game: fullscreen, the speed keys (said in the
// corner and the title for a while), pause, the screenshot key, F1's controls, and F2's hall of
// fame, in which a digit watches that entry's game.
#pragma once

#include <SDL_events.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/live/host_options.h"
#include "hosts/live/play.h"
#include "hosts/window/captions.h"
#include "hosts/window/frames.h"
#include "hosts/window/keys.h"
#include "hosts/window/sdl_window.h"

namespace frondel::window {

// A notice of a new speed or a screenshot, and the title with the new speed, stay this long.
inline constexpr std::chrono::seconds noticeShown_s{2};

class HostKeys {
  public:
    using Clock = std::chrono::steady_clock;

    HostKeys(const HostOptions& options, live::Play& play, SdlWindow& window, Frames& frames,
             Captions& captions)
        : options_(options), play_(play), window_(window), frames_(frames), captions_(captions) {}

    // Acts on the window's key `kind` (none does nothing) at `virtual_ns`.
    void press(KeyAction::Kind kind, std::int64_t virtual_ns);
    // A digit pressed while the hall of fame is shown watches its entry: 1 the best, 0 the tenth.
    // True when `event` was a digit pressed there, with an entry or not.
    bool watchFromFame(const SDL_Event& event);
    // The screenshot key was pressed since the last call; it is taken of the next picture shown,
    // which is the game's now.
    bool takeScreenshotAsk();
    // The title goes back to the game's name once the new speed was shown long enough.
    void restoreTitle();

  private:
    void showHallOfFame();

    const HostOptions& options_;
    live::Play& play_;
    SdlWindow& window_;
    Frames& frames_;
    Captions& captions_;
    std::vector<std::string> fameReplays_;  // the hall of fame's replays, best first
    bool screenshotAsked_ = false;
    std::optional<Clock::time_point> titleBackAt_;
};

}  // namespace frondel::window
