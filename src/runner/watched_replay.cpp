#include "runner/watched_replay.h"

#include <algorithm>

#include "runs/headless_run.h"

namespace frondel {

ReplayLength measureReplay(const Replay& replay) {
    HeadlessRun run(replay);
    run.run();
    return {run.display.pollCount(), run.display.virtualTime_ns()};
}

WatchedReplay::WatchedReplay(std::unique_ptr<PlayerHost> shown, ReplayLength length)
    : shown_(std::move(shown)), length_(length) {
    shown_->setLength(length_.end_ns);
}

void WatchedReplay::follow(const Display& display) {
    display_ = &display;
}

// Immediately before a poll the picture is the one --screenshot-at takes: a seek lands here.
void WatchedReplay::beforePoll(std::int64_t poll, Replay& record) {
    shown_->beforePoll(poll, record);
    if (!skipTo_ns_) {
        return;
    }
    const std::int64_t now_ns = display_->virtualTime_ns();
    if (now_ns < *skipTo_ns_ && poll < length_.lastPoll) {
        return;
    }
    skipTo_ns_.reset();
    shown_->jumpedTo(now_ns, display_->screen());
    takeSeeks();
}

void WatchedReplay::keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) {
    if (skipTo_ns_) {
        return;
    }
    shown_->keepPace(virtual_ns, screen, record);
    takeSeeks();
}

// Seeks asked for in a row are taken one after the other, each from where the last one landed.
void WatchedReplay::takeSeeks() {
    while (!skipTo_ns_) {
        const std::optional<PlayerHost::Seek> asked = shown_->takeSeek();
        if (!asked) {
            return;
        }
        seek(*asked);
    }
}

void WatchedReplay::seek(PlayerHost::Seek seek) {
    const std::int64_t now_ns = display_->virtualTime_ns();
    switch (seek) {
        case PlayerHost::Seek::back:
            goTo(now_ns - seekStep_ns);
            break;
        case PlayerHost::Seek::forward:
            goTo(now_ns + seekStep_ns);
            break;
        case PlayerHost::Seek::start:
            goTo(0);
            break;
        case PlayerHost::Seek::end:
            goTo(std::numeric_limits<std::int64_t>::max());
            break;
    }
}

// Forward the run goes on; back it must start again, since a game cannot be run backwards.
void WatchedReplay::goTo(std::int64_t to_ns) {
    const std::int64_t now_ns = display_->virtualTime_ns();
    if (to_ns > now_ns) {
        if (display_->pollCount() < length_.lastPoll) {
            skipTo_ns_ = to_ns;
        }
        return;
    }
    skipTo_ns_ = std::max<std::int64_t>(to_ns, 0);
    throw SeekBack{};
}

}  // namespace frondel
