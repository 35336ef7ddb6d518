// What the display services need from the platform underneath them. A host puts the machine on
// a computer: a window (hosts/window), a browser page (hosts/web) or nothing at all
// (hosts/headless). Only hosts implement this.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "display/game_event.h"
#include "display/replay.h"
#include "display/screen.h"

namespace frondel {

inline constexpr std::int64_t paceStep_ns = 4'000'000;

class Host {
  public:
    virtual ~Host() = default;

    // Called immediately before poll `poll`: a live host appends to `record` what arrived from
    // the keyboard since the last poll; it may also end the run by throwing a ProgramEnd.
    virtual void beforePoll(std::int64_t poll, Replay& record) = 0;

    // Called each time the machine's virtual clock has run on by paceStep_ns: a paced host shows
    // the picture and sleeps until real time catches up. The calls fall at the same virtual times
    // on every host, so a run that a host ends here (window closed) ends at the same point when
    // its record is replayed.
    virtual void keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) = 0;
};

// Optional watcher of a run: screenshots, the event log, test probes.
class RunObserver {
  public:
    virtual ~RunObserver() = default;
    virtual void beforePoll(std::int64_t /*poll*/, const Screen& /*screen*/) {}
    virtual void onEvent(const GameEvent& /*event*/, std::int64_t /*polls*/) {}
};

// Several watchers on one run, since the display takes a single observer. Each hears every call
// in the order added; one that appends input for the current poll must come before the ones that
// read the record.
class ObserverList final : public RunObserver {
  public:
    ObserverList() = default;
    ObserverList(std::initializer_list<RunObserver*> observers) : observers_(observers) {}

    void add(RunObserver& observer) { observers_.push_back(&observer); }

    // What to hand the display: no observer when none watches and the one itself when there is
    // one, so that a poll with nobody watching makes no call.
    RunObserver* forDisplay() {
        if (observers_.size() <= 1) {
            return observers_.empty() ? nullptr : observers_.front();
        }
        return this;
    }

    void beforePoll(std::int64_t poll, const Screen& screen) override {
        for (RunObserver* observer : observers_) {
            observer->beforePoll(poll, screen);
        }
    }
    void onEvent(const GameEvent& event, std::int64_t polls) override {
        for (RunObserver* observer : observers_) {
            observer->onEvent(event, polls);
        }
    }

  private:
    std::vector<RunObserver*> observers_;
};

}  // namespace frondel
