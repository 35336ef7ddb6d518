/*
 * Turns termination signals into a flag the run can poll: the handler does nothing but set it, and
 * raised() reads it.
 */
#include "hosts/window_signals.h"

namespace frondel::window {

namespace {

volatile std::sig_atomic_t endRequested = 0;

extern "C" void requestEnd(int /*signal*/) {
    endRequested = 1;
}

}  // namespace

SignalWatch::SignalWatch() {
    // Cleared before the handlers go in, so a signal that arrives during installation still
    // counts.
    endRequested = 0;
    struct sigaction action {};
    action.sa_handler = requestEnd;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &interrupt_);
    sigaction(SIGTERM, &action, &terminate_);
    sigaction(SIGHUP, &action, &hangUp_);
}

SignalWatch::~SignalWatch() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGTERM, &terminate_, nullptr);
    sigaction(SIGHUP, &hangUp_, nullptr);
}

bool SignalWatch::raised() {
    return endRequested != 0;
}

}  // namespace frondel::window
