// The command line under node has no window to show the game in: it runs replays headless.
#include "runner/live_host.h"

namespace frondel {

LiveHost makeLiveHost(const Options& /*options*/, const Replay& /*input*/) {
    throw HostError("there is no window under node: run a replay with --headless --play FILE");
}

}  // namespace frondel
