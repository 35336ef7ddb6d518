#include "runs/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "play/catchers.h"
#include "play/flight.h"

namespace frondel {

namespace {

constexpr int lookAheadPasses = 400;
// A bomb whose left edge is this far right of a catcher's is in the middle of its window.
constexpr float windowMiddle = 14;

// Where a moving bomb will first be in the catcher band: after how many passes, at which x.
struct BandEntry {
    int passes = 0;
    float x = 0;
};

// Follows the bomb's flight as its handlers do, without strikes. A bomb that leaves through a
// side first never needs catching.
std::optional<BandEntry> bandEntry(BombSlot bomb) {
    const bool falling = bomb.state == BombState::Falling;
    for (int pass = 1; pass <= lookAheadPasses; ++pass) {
        if (falling) {
            fall(bomb);
            bounceOffSides(bomb);
        } else {
            rebound(bomb);
            if (pastSide(bomb)) {
                return std::nullopt;
            }
        }
        const bool descending = falling || bomb.vy > 0;
        if (descending && inCatcherBand(bomb.y)) {
            return BandEntry{pass, bomb.x};
        }
        if (landed(bomb)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The reachable catcher position nearest to the current one that puts x well inside a window.
float bestCatcherX(float current, float x) {
    float best = current;
    float bestDistance = std::numeric_limits<float>::max();
    for (int steps = -12; steps <= 12; ++steps) {
        const float reached = std::clamp(current + catcherStep * static_cast<float>(steps),
                                         catcherLeftLimit, catcherRightLimit);
        const float leftMiss = std::fabs(x - (reached + windowMiddle));
        const float rightMiss = std::fabs(x - (reached + (catcherGap + windowMiddle)));
        const float miss = std::fmin(leftMiss, rightMiss);
        const float distance = std::fabs(reached - current);
        if (miss < 12 && distance < bestDistance) {
            best = reached;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

std::optional<float> Autoplayer::target() const {
    std::optional<BandEntry> first;
    for (int slot = 1; slot <= whole(game_.slotCount); ++slot) {
        const BombSlot& bomb = game_.bombs.slot(slot);
        if (bomb.state != BombState::Falling && bomb.state != BombState::Rebounding) {
            continue;
        }
        const std::optional<BandEntry> entry = bandEntry(bomb);
        if (entry && (!first || entry->passes < first->passes)) {
            first = entry;
        }
    }
    if (!first) {
        return std::nullopt;
    }
    return bestCatcherX(game_.catcherX, first->x);
}

void Autoplayer::beforePoll(std::int64_t poll, const Screen& /*screen*/) {
    const bool waiting = game_.waveColour == 0 || game_.returnsLeft == 0;
    if (waiting) {
        record_.addKey(poll, ' ');
        return;
    }
    if (game_.bombTicks == 0) {
        target_ = target();
    }
    if (target_ && *target_ < game_.catcherX) {
        record_.addKey(poll, static_cast<std::uint8_t>(leftKey.front()));
    } else if (target_ && *target_ > game_.catcherX) {
        record_.addKey(poll, static_cast<std::uint8_t>(rightKey.front()));
    }
}

}  // namespace frondel
