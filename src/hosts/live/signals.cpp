#include "hosts/live/signals.h"

namespace frondel::live {

namespace {

volatile std::sig_atomic_t endRequested = 0;

extern "C" void requestEnd(int /*signal*/) {
    endRequested = 1;
}

using Handlers = std::array<struct sigaction, endSignals.size()>;

// Puts the handler in place of whatever was there, except where the signal is ignored; `before`
// receives what was there. Returns whether the handler was already in place for any of them.
bool catchSignals(Handlers& before) {
    struct sigaction action {};
    action.sa_handler = requestEnd;
    sigemptyset(&action.sa_mask);
    bool caughtAlready = false;
    for (std::size_t i = 0; i < endSignals.size(); ++i) {
        sigaction(endSignals[i], nullptr, &before[i]);
        caughtAlready = caughtAlready || before[i].sa_handler == requestEnd;
        if (before[i].sa_handler != SIG_IGN) {
            sigaction(endSignals[i], &action, nullptr);
        }
    }
    return caughtAlready;
}

}  // namespace

SignalWatch::SignalWatch() {
    if (!catchSignals(before_)) {
        endRequested = 0;
    }
}

SignalWatch::~SignalWatch() {
    for (std::size_t i = 0; i < endSignals.size(); ++i) {
        sigaction(endSignals[i], &before_[i], nullptr);
    }
}

bool SignalWatch::raised() {
    return endRequested != 0;
}

// Nothing puts the handlers back: a signal after the last output is written finds the program
// returning anyway.
void catchEndSignalsUntilExit() {
    Handlers before{};
    catchSignals(before);
}

}  // namespace frondel::live
