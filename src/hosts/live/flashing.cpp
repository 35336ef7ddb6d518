#include "hosts/live/flashing.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace frondel::live {

namespace {

// The colours of a picture's 16 colour numbers, so that a palette change counts as the change
// of every pixel it recolours.
std::array<Rgb, 16> shownColours(const Screen& screen) {
    std::array<Rgb, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = displayColour(screen.palette[i]);
    }
    return colours;
}

}  // namespace

bool bigChange(const Screen& a, const Screen& b) {
    const std::array<Rgb, 16> colourA = shownColours(a);
    const std::array<Rgb, 16> colourB = shownColours(b);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < screenPixels; ++i) {
        differing += colourA[a.pixels[i] & 15U] == colourB[b.pixels[i] & 15U] ? 0 : 1;
    }
    return differing * 3 > screenPixels;
}

const Screen& FlashGuard::present(const Screen& next, Clock::time_point now) {
    if (flashing_ == Flashing::full) {
        return next;
    }
    while (!recent_.empty() && now - recent_.front().at >= holdTime_ms) {
        recent_.pop_front();
    }
    // Each picture presented in the last holdTime_ms must be close to `next`, not only the last
    // one, or small steps would add up to a big change.
    // std::find_if, not the ranges one, which the browser build's library lacks.
    const auto far = std::find_if(recent_.begin(), recent_.end(), [&](const Presented& shown) {
        return bigChange(shown.picture, next);
    });
    if (far != recent_.end()) {
        heldUntil_ = far->at + holdTime_ms;
        return recent_.back().picture;
    }
    heldUntil_.reset();
    recent_.push_back({next, now});
    return recent_.back().picture;
}

void FlashGuard::forget() {
    recent_.clear();
    heldUntil_.reset();
}

}  // namespace frondel::live
