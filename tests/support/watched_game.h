// A whole game run headless and played by the autoplayer, for tests that watch a long game: it
// tells the title, a wave's ticks and a bonus wait apart, counts the ticks of each wave, can end
// a bonus wait with a chosen key, and calls the test's hooks at every poll and game event.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "runs/autoplayer.h"
#include "runs/headless_run.h"

namespace frondel::testing {

class WatchedGame final : public RunObserver {
  public:
    enum class Phase : std::uint8_t { title, ticks, bonus };

    explicit WatchedGame(std::uint32_t clockTicks,
                         std::int64_t maxPolls = std::numeric_limits<std::int64_t>::max())
        : run(Replay{.clock_ticks = clockTicks, .items = {}, .closedAt_ns = {}, .ending = {}},
              maxPolls),
          player_(run.game, run.record) {
        run.display.setObserver(this);
    }

    ProgramEnd play() { return run.run(); }

    // The key that ends the bonus wait of wave n is bonusKeys[n - 1]; the autoplayer's space when
    // there is none.
    std::vector<char> bonusKeys;
    // Called at every poll after the player has typed its key, and at every game event.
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
        const auto bonus = static_cast<std::size_t>(wave() - 1);
        if (phase_ == Phase::bonus && bonus < bonusKeys.size()) {
            run.record.addKey(poll, static_cast<std::uint8_t>(bonusKeys[bonus]));
        } else {
            player_.beforePoll(poll, screen);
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

    Autoplayer player_;
    Phase phase_ = Phase::title;
    int tick_ = 0;
};

}  // namespace frondel::testing
