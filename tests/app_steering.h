// A player for the tests: a host that, like the window's, appends keystrokes to the record at the
// poll they reach the game. It reads the game and steers a catcher under the lowest bomb coming
// down, and presses space at the title and at each bonus wait, so a run plays waves by itself.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/game_state.h"
#include "display/host.h"
#include "display/program_end.h"

namespace frondel::testing {

class SteeringHost final : public Host {
  public:
    SteeringHost(const GameState& game, std::int64_t maxPolls) : game_(game), maxPolls_(maxPolls) {}

    void beforePoll(std::int64_t poll, Replay& record) override {
        if (poll > maxPolls_) {
            throw ProgramEnd{EndReason::limit};
        }
        const int key = nextKey();
        if (key != 0) {
            record.addKey(poll, static_cast<std::uint8_t>(key));
        }
    }
    void keepPace(std::int64_t /*virtual_ns*/, const Screen& /*screen*/,
                  Replay& /*record*/) override {}

  private:
    static constexpr int space = ' ';
    static constexpr float catcherGap = 100;
    static constexpr float leftmost = 1;
    static constexpr float rightmost = 184;
    static constexpr float catcherStep = 16;

    // At the title and at a bonus wait no wave is being played.
    int nextKey() const {
        if (waveNumber(game_) == 0 || game_.returnsLeft <= 0) {
            return space;
        }
        const BombSlot* bomb = lowestComingDown();
        if (bomb == nullptr) {
            return 0;
        }
        const float target = catcherFor(bomb->x);
        if (game_.catcherX > target + catcherStep / 2) {
            return 'o';
        }
        if (game_.catcherX < target - catcherStep / 2) {
            return 'p';
        }
        return 0;
    }

    const BombSlot* lowestComingDown() const {
        const BombSlot* lowest = nullptr;
        for (int slot = 1; slot <= game_.slotCount; ++slot) {
            const BombSlot& bomb = game_.bombs[slot];
            const bool comingDown = bomb.state == BombState::Falling ||
                                    (bomb.state == BombState::Rebounding && bomb.vy > 0);
            if (comingDown && (lowest == nullptr || bomb.y > lowest->y)) {
                lowest = &bomb;
            }
        }
        return lowest;
    }

    static bool covers(float catcherX, float x) { return x + 4 > catcherX && catcherX + 32 > x; }

    // The left catcher's x that puts the nearer of the two catchers that can reach x under it.
    float catcherFor(float x) const {
        const float underLeft = std::clamp(x - 14, leftmost, rightmost);
        const float underRight = std::clamp(x - 14 - catcherGap, leftmost, rightmost);
        if (!covers(underRight + catcherGap, x)) {
            return underLeft;
        }
        if (!covers(underLeft, x)) {
            return underRight;
        }
        return std::fabs(underLeft - game_.catcherX) <= std::fabs(underRight - game_.catcherX)
                   ? underLeft
                   : underRight;
    }

    const GameState& game_;
    std::int64_t maxPolls_;
};

}  // namespace frondel::testing
