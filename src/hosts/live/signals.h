// SIGINT, SIGTERM and SIGHUP (the terminal closed) ask the run to end, like closing the window,
// so that a recording is written. A signal that was ignored when the program started (nohup)
// stays ignored.
#pragma once

#include <array>
#include <csignal>

namespace frondel::live {

inline constexpr std::array endSignals{SIGINT, SIGTERM, SIGHUP};

// Catches the signals while it lives; the handlers that were in place come back when it ends.
class SignalWatch {
  public:
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    static bool raised();

  private:
    std::array<struct sigaction, endSignals.size()> before_{};
};

// Catches the signals for the rest of the program, so that a second Ctrl+C or SIGTERM while the
// outputs are written, after the window is gone, cannot cut them short. A watch made later does
// not forget a signal that arrived before it.
void catchEndSignalsUntilExit();

}  // namespace frondel::live
