// Watching a replay in the window or the page, with the viewer's seeks. The game never hears of
// them: a seek forward lets the run go on without the host, as fast as a headless run, up to the
// wanted poll; a seek back ends the run (SeekBack) and the caller plays the replay again from its
// start, again without the host up to the wanted poll. Either way the host then shows the picture
// immediately before that poll, the one --screenshot-at takes there. Meanwhile the host is kept
// busy: it shows how far the seek has come, and the viewer may stop it.
#pragma once

#include <cstdint>
#include <functional>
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

// Told every so often while a replay is read: the virtual time reached, the picture then, the
// record of that run (which it may end as a host does) and how far of the way it has come, 0 to 1.
using ReadingWatch =
    std::function<void(std::int64_t virtual_ns, const Screen& screen, Replay& record, double done)>;

// Plays `replay` headless to its end to find its length, telling `watch`, if any, how it goes.
ReplayLength measureReplay(const Replay& replay, const ReadingWatch& watch = {});

// `shown` is told how a long reading goes; the length is that of the run so read.
ReplayLength measureReplay(const Replay& replay, PlayerHost& shown);

inline constexpr std::int64_t seekStep_ns = 10'000'000'000;

// While the run goes on without the host, the host is kept busy at every this many pace steps:
// some hundreds of times a second on a fast machine, a thousand times fewer than the steps.
inline constexpr std::int64_t busyEvery_steps = 64;

class WatchedReplay final : public Host {
  public:
    WatchedReplay(std::unique_ptr<PlayerHost> shown, ReplayLength length);

    // The run about to play; a run played again after a SeekBack goes to its wanted poll first.
    void follow(const Display& display);

    void beforePoll(std::int64_t poll, Replay& record) override;
    void keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) override;

    // The replay played to its end: true when the viewer wants it again, from its start or from
    // where a seek back goes.
    bool watchAgain(const Screen& last);

  private:
    void takeSeeks();
    void seek(PlayerHost::Seek seek);
    void goTo(std::int64_t to_ns);
    double seekDone(std::int64_t virtual_ns) const;

    std::unique_ptr<PlayerHost> shown_;
    ReplayLength length_;
    const Display* display_ = nullptr;
    // While set, the run goes on without the host up to the first poll at this virtual time
    // or later (or the last poll), from the virtual time in seekFrom_ns_.
    std::optional<std::int64_t> skipTo_ns_;
    std::int64_t seekFrom_ns_ = 0;
    std::int64_t skippedSteps_ = 0;
    Screen before_;  // the picture shown when the seek was asked for, shown while it runs
};

}  // namespace frondel
