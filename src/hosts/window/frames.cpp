#include "hosts/window/frames.h"

#include <algorithm>

namespace frondel::window {

namespace {

// A little less than one refresh, so that a present waiting for the display's vertical blank
// never makes the next frame miss the following one.
Frames::Clock::duration leastFrameGap(int refresh_hz) {
    return std::chrono::nanoseconds{900'000'000 / std::max(refresh_hz, 1)};
}

}  // namespace

Frames::Frames(const SdlWindow& window, const HostOptions& options)
    : picture_(makePicture(window, options)),
      flashing_(options.flashing),
      flashGuard_(options.flashing),
      gap_(leastFrameGap(window.refreshRate_hz())) {}

bool Frames::pending(const Screen& screen, const Overlay& overlay) const {
    return redraw_ || screen.changes != shownChanges_ || overlay != shown_;
}

void Frames::recreate() {
    picture_->recreate();
    redraw_ = true;
}

void Frames::redrawNow() {
    redraw_ = true;
    next_ = Clock::now();
}

void Frames::refreshRateIs(int refresh_hz) {
    gap_ = leastFrameGap(refresh_hz);
    redraw_ = true;
}

// An unchanged picture is neither uploaded nor shown again.
void Frames::show(const Screen& screen, const Overlay& overlay) {
    shown_ = overlay;
    const Screen& game = flashGuard_.present(screen, Clock::now());
    if (overlay.labels.empty() && overlay.progress_px < 0) {
        // The display's row marks say what changed only while every frame shown is its own.
        picture_->show(game, redraw_, &game == &screen && flashing_ == live::Flashing::full);
    } else {
        drawLabels(game, overlay.labels, composed_);
        if (overlay.progress_px >= 0) {
            drawProgress(overlay.progress_px, composed_);
        }
        picture_->show(composed_, redraw_, false);
    }
    redraw_ = false;
    next_ = Clock::now() + gap_;
    // A picture held back is still to be shown, when the guard lets it through.
    if (const std::optional<Clock::time_point> held = flashGuard_.heldUntil()) {
        next_ = std::max(next_, *held);
    } else {
        shownChanges_ = screen.changes;
    }
}

}  // namespace frondel::window
