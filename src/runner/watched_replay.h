// Watching a replay in the window or the page, with the viewer's seeks. The game never hears of
// them: a seek forward lets the run go on without the host, as fast as a headless run, up to the
// wanted poll; a seek back ends the run (SeekBack) and the caller plays the replay again from its
// start, again without the host up to the wanted poll. Either way the host then shows the picture
// immediately before that poll, the one --screenshot-at takes there.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "display/display.h"
#include "display/host.h"
#include "hosts/live/player_host.h"
#include "runner/live_host.h"

namespace frondel {

// How far a replay goes: its last poll and the virtual time at its end.
struct ReplayLength {
    std::int64_t lastPoll = 0;
    std::int64_t end_ns = 0;
};

// Plays `replay` headless to its end to find its length.
ReplayLength measureReplay(const Replay& replay);

inline constexpr std::int64_t seekStep_ns = 10'000'000'000;

class WatchedReplay final : public Host {
  public:
    WatchedReplay(std::unique_ptr<PlayerHost> shown, ReplayLength length);

    // The run about to play; a run played again after a SeekBack goes to its wanted poll first.
    void follow(const Display& display);

    void beforePoll(std::int64_t poll, Replay& record) override;
    void keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) override;

  private:
    void takeSeeks();
    void seek(PlayerHost::Seek seek);
    void goTo(std::int64_t to_ns);

    std::unique_ptr<PlayerHost> shown_;
    ReplayLength length_;
    const Display* display_ = nullptr;
    // While set, the run goes on without the host up to the first poll at this virtual time
    // or later (or the last poll).
    std::optional<std::int64_t> skipTo_ns_;
};

}  // namespace frondel
