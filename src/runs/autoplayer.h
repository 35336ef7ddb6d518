// A player of the game's own, for attract mode and long test games. Before every poll it looks at
// the game and types what a good player would: a space to start and to go on after a bonus, and
// "o" or "p" to bring a catcher under the bomb that will reach the catcher band first.
#pragma once

#include <cstdint>
#include <optional>

#include "core/game_state.h"
#include "display/host.h"

namespace frondel {

class Autoplayer final : public RunObserver {
  public:
    Autoplayer(const GameState& game, Replay& record) : game_(game), record_(record) {}

    void beforePoll(std::int64_t poll, const Screen& screen) override;

    // The catcherX that the next key should move towards, if a bomb needs catching.
    std::optional<float> target() const;

  private:
    const GameState& game_;
    Replay& record_;
    // Bombs move only in bomb updates, right after which bombTicks is 0: the target is worked
    // out again then and kept in between.
    std::optional<float> target_;
};

// The record of a game the autoplayer plays headless from `clockTicks` until poll `polls` is
// done: a long, many-wave replay for benchmarks and measurements.
Replay autoplayedGame(std::uint32_t clockTicks, std::int64_t polls);

}  // namespace frondel
