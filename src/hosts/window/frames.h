// When the window shows a frame, and what is in it: the game's picture (through the flash guard)
// with the window's labels and a watched replay's progress bar over it, at most once a refresh
// and only when something in it changed.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "display/screen.h"
#include "hosts/live/flashing.h"
#include "hosts/live/host_options.h"
#include "hosts/window/overlay.h"
#include "hosts/window/picture.h"
#include "hosts/window/sdl_window.h"

namespace frondel::window {

class Frames {
  public:
    using Clock = std::chrono::steady_clock;

    // Throws HostError when the window cannot hold the picture.
    Frames(const SdlWindow& window, const HostOptions& options);

    // Something differs from the frame last shown.
    bool pending(const Screen& screen, const Overlay& overlay) const;
    // Pending, and the next frame may be shown now.
    bool due(const Screen& screen, const Overlay& overlay) const {
        return pending(screen, overlay) && Clock::now() >= next_;
    }
    void show(const Screen& screen, const Overlay& overlay);

    // The window must be drawn again in full at the next frame (shown, exposed, resized).
    void redrawAll() { redraw_ = true; }
    // The renderer lost its textures.
    void recreate();
    // Drawn again in full at once, not a frame after the last one: after a seek.
    void redrawNow();
    // The window moved to a display of another refresh rate.
    void refreshRateIs(int refresh_hz);

    Clock::duration gap() const { return gap_; }
    Clock::time_point next() const { return next_; }

  private:
    std::unique_ptr<Picture> picture_;
    live::Flashing flashing_;
    live::FlashGuard flashGuard_;
    Clock::duration gap_;
    Clock::time_point next_{};
    std::uint64_t shownChanges_ = 0;
    Overlay shown_;
    Screen composed_;  // the game's picture with the overlay drawn over it
    bool redraw_ = true;
};

}  // namespace frondel::window
