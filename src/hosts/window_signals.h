// SIGINT and SIGTERM ask the run to end, like closing the window. The handlers that were in
// place come back when the watch ends.
#pragma once

#include <csignal>

namespace frondel::window {

class SignalWatch {
  public:
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    static bool raised();

  private:
    struct sigaction interrupt_ {};
    struct sigaction terminate_ {};
};

}  // namespace frondel::window
