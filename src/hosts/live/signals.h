// SIGINT, SIGTERM and SIGHUP (the terminal closed) ask the run to end, like closing the window,
// so that a recording is written. The handlers that were in place come back when the watch ends.
#pragma once

#include <array>
#include <csignal>

namespace frondel::live {

class SignalWatch {
  public:
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    static bool raised();

  private:
    static constexpr std::array watched{SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, watched.size()> before_{};
};

}  // namespace frondel::live
