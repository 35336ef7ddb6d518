// A whole game run headless with a player: it presses a key at the title and at each bonus wait,
// and in play steers a catcher window under the lowest bomb coming down. It reads the GameState
// at every poll and appends its keys to the run's record for the next poll, so a run plays waves
// by itself. Tests watch the same run through the hooks.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "headless_run.h"

namespace frondel::testing {

class PilotedGame final : public RunObserver {
  public:
    enum class Phase : std::uint8_t { title, ticks, bonus };

    explicit PilotedGame(std::uint32_t clockTicks,
                         std::int64_t maxPolls = std::numeric_limits<std::int64_t>::max())
        : run(Replay{.clock_ticks = clockTicks, .items = {}, .closedAt_ns = {}}, maxPolls) {
        run.display.setObserver(this);
    }

    ProgramEnd play() { return run.run(); }

    // The key that ends the bonus wait of wave n is bonusKeys[n - 1]; a space when there is none.
    std::vector<char> bonusKeys;
    // Called at every poll after the pilot has looked at it, and at every game event.
    std::function<void(std::int64_t poll, const Screen&)> onPoll;
    std::function<void(const GameEvent&)> onGameEvent;

    Phase phase() const { return phase_; }
    int wave() const { return waveNumber(run.game); }
    // Ticks of the current wave, counted from 1 at its first poll.
    int tick() const { return tick_; }

    HeadlessRun run;

  private:
    void beforePoll(std::int64_t poll, const Screen& screen) override {
        const GameState& game = run.game;
        if (game.waveColour == 0) {
            phase_ = Phase::title;
        } else if (phase_ != Phase::bonus || game.returnsLeft > 0) {
            if (phase_ != Phase::ticks) {
                tick_ = 0;
            }
            phase_ = Phase::ticks;
            ++tick_;
        }
        if (lastQueued_ < poll) {
            if (const char key = nextKey(); key != 0) {
                run.record.addKey(poll + 1, static_cast<std::uint8_t>(key));
                lastQueued_ = poll + 1;
            }
        }
        if (onPoll) {
            onPoll(poll, screen);
        }
    }

    void onEvent(const GameEvent& event, std::int64_t /*polls*/) override {
        if (event.kind == GameEvent::Kind::waveEnd) {
            phase_ = Phase::bonus;
        }
        if (onGameEvent) {
            onGameEvent(event);
        }
    }

    char nextKey() const {
        switch (phase_) {
            case Phase::title:
                return ' ';
            case Phase::bonus: {
                const auto index = static_cast<std::size_t>(wave() - 1);
                return index < bonusKeys.size() ? bonusKeys[index] : ' ';
            }
            case Phase::ticks:
                return steeringKey();
        }
        return 0;
    }

    // Moves the nearer catcher until the bomb's x is within 8 pixels of its window's middle
    // (catcherX + 14), well inside the window catcherX - 4 < x < catcherX + 32.
    char steeringKey() const {
        const GameState& game = run.game;
        const BombSlot* target = nullptr;
        for (int slot = 1; slot <= game.slotCount; ++slot) {
            const BombSlot& bomb = game.bombs[slot];
            const bool comingDown = bomb.state == BombState::Falling ||
                                    (bomb.state == BombState::Rebounding && bomb.vy > 0);
            if (comingDown && (target == nullptr || bomb.y > target->y)) {
                target = &bomb;
            }
        }
        if (target == nullptr) {
            return 0;
        }
        // The left window's middle reaches 15 to 198, the right one's 115 to 298.
        const float x = target->x;
        const float left = x - (game.catcherX + 14);
        const float right = x - (game.catcherX + 114);
        const bool useLeft = x <= 206 && (x < 107 || std::fabs(left) <= std::fabs(right));
        const float offset = useLeft ? left : right;
        if (offset > 8 && game.catcherX < 184) {
            return 'p';
        }
        if (offset < -8 && game.catcherX > 1) {
            return 'o';
        }
        return 0;
    }

    Phase phase_ = Phase::title;
    int tick_ = 0;
    std::int64_t lastQueued_ = 0;
};

}  // namespace frondel::testing
