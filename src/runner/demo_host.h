// Attract mode: the autoplayer plays in the window or the page, and the first thing the player
// types ends the demonstration (reason "quit"). What the player types never reaches the
// demonstration's game; the run may then start a game of the player's own with it.
#pragma once

#include <memory>
#include <vector>

#include "display/host.h"
#include "hosts/live/player_host.h"

namespace frondel {

class DemoHost final : public Host {
  public:
    explicit DemoHost(std::unique_ptr<PlayerHost> shown) : shown_(std::move(shown)) {}

    void beforePoll(std::int64_t poll, Replay& record) override;
    void keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) override;

    // What the player typed that ended the demonstration; empty while it lasts.
    const std::vector<InputItem>& typed() const { return typed_.items; }

    // The host, for the game that follows the demonstration.
    std::unique_ptr<PlayerHost> releaseHost() { return std::move(shown_); }

  private:
    std::unique_ptr<PlayerHost> shown_;
    Replay typed_;  // kept apart from the game's record
};

}  // namespace frondel
