// Several watchers on one run: the display takes a single observer, and the autoplayer often
// plays alongside an event log, a screenshot taker or a test probe.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "display/host.h"

namespace frondel {

class ObserverFanOut final : public RunObserver {
  public:
    // Each observer hears every call, in the order given; one that appends input for the
    // current poll must come before the ones that read the record.
    ObserverFanOut(std::initializer_list<RunObserver*> observers) : observers_(observers) {}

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
