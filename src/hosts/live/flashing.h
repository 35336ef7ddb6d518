// The reduced flashing: a live host asks, for each picture it is about to present, which picture
// to present instead, so that the player never sees more than three big changes a second. It
// changes only what is shown: the game's picture, screenshots and record stay as they are.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

#include "display/screen.h"

namespace frondel::live {

enum class Flashing : std::uint8_t { full, reduced };

class FlashGuard {
  public:
    using Clock = std::chrono::steady_clock;

    // Two pictures presented closer together than this differ in at most a third of their
    // pixels: three big changes a second at most.
    static constexpr std::chrono::milliseconds holdTime_ms{333};

    explicit FlashGuard(Flashing flashing) : flashing_(flashing) {}

    // The picture to present at `now` in place of `next`: `next` itself, unless it is a big
    // change from a picture presented in the last holdTime_ms, when the last picture presented
    // is held. With full flashing, always `next`.
    const Screen& present(const Screen& next, Clock::time_point now);

    // While `next` is held, when to ask again at the earliest; nothing when the last picture
    // asked for was presented.
    std::optional<Clock::time_point> heldUntil() const { return heldUntil_; }

    // A new run, or the picture was shown by other means: nothing presented before counts.
    void forget();

  private:
    struct Presented {
        Screen picture;
        Clock::time_point at;
    };

    Flashing flashing_;
    std::deque<Presented> recent_;  // presented within holdTime_ms, oldest first
    std::optional<Clock::time_point> heldUntil_;
};

// Whether `a` and `b` show different colours in more than a third of their pixels.
bool bigChange(const Screen& a, const Screen& b);

}  // namespace frondel::live
