#include "hosts/live/signals.h"

namespace frondel::live {

namespace {

volatile std::sig_atomic_t endRequested = 0;

extern "C" void requestEnd(int /*signal*/) {
    endRequested = 1;
}

}  // namespace

SignalWatch::SignalWatch() {
    endRequested = 0;
    struct sigaction action {};
    action.sa_handler = requestEnd;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < watched.size(); ++i) {
        sigaction(watched[i], &action, &before_[i]);
    }
}

SignalWatch::~SignalWatch() {
    for (std::size_t i = 0; i < watched.size(); ++i) {
        sigaction(watched[i], &before_[i], nullptr);
    }
}

bool SignalWatch::raised() {
    return endRequested != 0;
}

}  // namespace frondel::live
