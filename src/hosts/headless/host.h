// The machine with no window: no pacing, no live keyboard. The run is fed wholly from its record,
// as fast as the machine goes. Tests and headless replays use it.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

#include "display/host.h"

namespace frondel {

// A record that runs out while the game waits for a key would keep the run waiting for ever, so
// a headless run also ends, reason "limit", this many polls after the record's last item, unless
// the record is closed: then it ends there. Play with no keys ends in an explosion some 30,000
// polls after the last one at the most.
inline constexpr std::int64_t idlePollLimit = 2'000'000;

class HeadlessHost final : public Host {
  public:
    // With a poll limit the run ends, reason "limit", when poll maxPolls + 1 is about to begin.
    explicit HeadlessHost(std::int64_t maxPolls = std::numeric_limits<std::int64_t>::max())
        : maxPolls_(maxPolls) {}

    void beforePoll(std::int64_t poll, Replay& record) override;
    void keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) override;

    // Called at every `every_steps`-th pace step, for a run that someone waits on: it may end the
    // run as a host does, by throwing a ProgramEnd after writing into the record where it ends.
    using PaceWatch = std::function<void(std::int64_t virtual_ns, Replay& record)>;
    void watchPace(std::int64_t every_steps, PaceWatch watch) {
        watchEvery_steps_ = every_steps;
        paceWatch_ = std::move(watch);
    }

  private:
    std::int64_t maxPolls_;
    PaceWatch paceWatch_;
    std::int64_t watchEvery_steps_ = 0;
    std::int64_t stepsToWatch_ = 0;  // pace steps since the watch was last called
    // No poll up to this one ends the run; 0 until the first poll has worked it out.
    std::int64_t reachable_ = 0;
};

}  // namespace frondel
