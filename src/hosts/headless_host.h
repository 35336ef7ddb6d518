// The machine with no window: no pacing, no live keyboard. The run is fed wholly from its record,
// as fast as the machine goes. Tests and headless replays use it.
#pragma once

#include <cstdint>
#include <limits>

#include "display/host.h"

namespace frondel {

class HeadlessHost final : public Host {
  public:
    // With a poll limit the run ends, reason "limit", when poll maxPolls + 1 is about to begin.
    explicit HeadlessHost(std::int64_t maxPolls = std::numeric_limits<std::int64_t>::max())
        : maxPolls_(maxPolls) {}

    void beforePoll(std::int64_t poll, Replay& record) override;
    void keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) override;

  private:
    std::int64_t maxPolls_;
};

}  // namespace frondel
