// Attract mode: the autoplayer plays in the window, and the first key the player types ends the
// demonstration (reason "quit"). What the player types never reaches the game.
#pragma once

#include <memory>

#include "display/host.h"

namespace frondel {

class DemoHost final : public Host {
  public:
    explicit DemoHost(std::unique_ptr<Host> window) : window_(std::move(window)) {}

    void beforePoll(std::int64_t poll, Replay& record) override;
    void keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) override;

  private:
    std::unique_ptr<Host> window_;
    Replay typed_;  // what the player typed, kept apart from the game's record
};

}  // namespace frondel
