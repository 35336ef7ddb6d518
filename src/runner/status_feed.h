// Tells the host a player watches where the game stands, read from the rules' state at each poll
// and at the moments the game reports: the host draws its HUD badge and decides what Esc and the
// quit key do from it, without knowing the rules. Nothing of it reaches the record.
#pragma once

#include <functional>
#include <optional>

#include "core/game_state.h"
#include "display/host.h"
#include "hosts/live/status.h"

namespace frondel {

using StatusShown = std::function<void(const live::GameStatus&)>;

class StatusFeed final : public RunObserver {
  public:
    // `record` is the one the game is fed from; `best` is the best score kept before it began.
    StatusFeed(const GameState& game, const Replay& record, StatusShown shown, double best);

    void beforePoll(std::int64_t poll, const Screen& screen) override;
    void onEvent(const GameEvent& event, std::int64_t polls) override;

  private:
    void tell();

    const GameState& game_;
    const Replay& record_;
    StatusShown shown_;
    double best_;
    live::GameStatus::Stage stage_ = live::GameStatus::Stage::title;
    std::optional<live::GameStatus> told_;  // what the host was told last
};

// The best score kept in the data folder now, 0 when none can be read.
double keptBestScore();

}  // namespace frondel
