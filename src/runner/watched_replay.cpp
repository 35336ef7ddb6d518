#include "runner/watched_replay.h"

#include <algorithm>

#include "hosts/live/viewer_text.h"
#include "runs/headless_run.h"

namespace frondel {

namespace {

// How far the reading of `replay` has come at `virtual_ns` and `poll`: by its closing time when it
// has one, else by the polls its end item or its last key names.
double readingDone(const Replay& replay, std::int64_t virtual_ns, std::int64_t poll) {
    if (replay.closedAt_ns) {
        return static_cast<double>(virtual_ns) /
               static_cast<double>(std::max<std::int64_t>(*replay.closedAt_ns, 1));
    }
    std::int64_t polls = replay.items.empty() ? 0 : replay.items.back().poll;
    if (replay.ending) {
        polls = std::max(polls, replay.ending->polls);
    }
    return static_cast<double>(poll) / static_cast<double>(std::max<std::int64_t>(polls, 1));
}

}  // namespace

ReplayLength measureReplay(const Replay& replay, const ReadingWatch& watch) {
    HeadlessRun run(replay);
    if (watch) {
        run.host.watchPace(busyEvery_steps, [&](std::int64_t virtual_ns, Replay& record) {
            watch(virtual_ns, run.display.screen(), record,
                  readingDone(replay, virtual_ns, run.display.pollCount()));
        });
    }
    run.run();
    return {run.display.pollCount(), run.display.virtualTime_ns()};
}

ReplayLength measureReplay(const Replay& replay, PlayerHost& shown) {
    return measureReplay(
        replay, [&](std::int64_t virtual_ns, const Screen& screen, Replay& record, double done) {
            shown.busy(virtual_ns, record, screen, live::readingText(done));
        });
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
        if (++skippedSteps_ % busyEvery_steps == 0) {
            shown_->busy(virtual_ns, record, before_, live::seekingText(seekDone(virtual_ns)));
        }
        return;
    }
    shown_->keepPace(virtual_ns, screen, record);
    takeSeeks();
}

// Watched again for a seek back, the replay goes again to 10 s before its end, or to its first
// poll for Home.
bool WatchedReplay::watchAgain(const Screen& last) {
    skipTo_ns_.reset();
    if (!shown_->offerWatchAgain(last)) {
        return false;
    }
    const std::optional<PlayerHost::Seek> asked = shown_->takeSeek();
    if (asked == PlayerHost::Seek::back || asked == PlayerHost::Seek::start) {
        skipTo_ns_ = asked == PlayerHost::Seek::back
                         ? std::max<std::int64_t>(length_.end_ns - seekStep_ns, 0)
                         : 0;
        seekFrom_ns_ = 0;
        before_ = last;
    }
    return true;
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
    before_ = display_->screen();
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
            seekFrom_ns_ = now_ns;
        }
        return;
    }
    skipTo_ns_ = std::max<std::int64_t>(to_ns, 0);
    seekFrom_ns_ = 0;
    throw SeekBack{};
}

double WatchedReplay::seekDone(std::int64_t virtual_ns) const {
    const std::int64_t to_ns = std::min(*skipTo_ns_, length_.end_ns);
    return static_cast<double>(virtual_ns - seekFrom_ns_) /
           static_cast<double>(std::max<std::int64_t>(to_ns - seekFrom_ns_, 1));
}

}  // namespace frondel
