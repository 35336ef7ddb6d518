#include "app/live_host.h"

#include "app/demo_host.h"
#include "app/icon.h"

namespace frondel {

namespace {

constexpr int windowIconSize = 64;

}  // namespace

// A game played live offers another after its explosion; a demonstration or a replay watched
// does not.
LiveHost makeLiveHost(const Options& options) {
    WindowOptions windowOptions = options.window;
    windowOptions.icon = bomberIcon(windowIconSize);
    windowOptions.badge = options.demo ? "DEMO" : options.playPath ? "REPLAY" : "";
    auto window = std::make_unique<WindowHost>(windowOptions);
    if (options.demo) {
        return {std::make_unique<DemoHost>(std::move(window)), {}, {}};
    }
    if (options.playPath) {
        return {std::move(window), {}, {}};
    }
    WindowHost* shown = window.get();
    return {std::move(window),
            [shown](const Screen& last, const std::vector<std::string>& panel) {
                return shown->offerAnotherGame(last, panel);
            },
            {}};
}

}  // namespace frondel
