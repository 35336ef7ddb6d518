#include "app/live_host.h"

#include <ctime>
#include <filesystem>

#include "app/atomic_file.h"
#include "app/control_keys.h"
#include "app/demo_host.h"
#include "app/folders.h"
#include "app/icon.h"
#include "app/messages.h"
#include "app/screenshot_key.h"
#include "hosts/window/host.h"

namespace frondel {

namespace {

constexpr int windowIconSize = 64;

// The screenshot key's pictures go to the folder the settings name, else the pictures folder's
// frondel/. One that cannot be saved is reported and play goes on.
std::function<bool(const Screen&)> screenshotSaver(const Options& options) {
    const std::filesystem::path folder = options.screenshotFolder.empty()
                                             ? picturesFolder()
                                             : std::filesystem::path(options.screenshotFolder);
    return [key = ScreenshotKey(folder, options.screenshotsAt4To3)](const Screen& screen) {
        try {
            key.save(screen, std::time(nullptr));
            return true;
        } catch (const FileError& error) {
            complain(error.what());
            return false;
        }
    };
}

}  // namespace

// A game played live offers another after its explosion; a demonstration or a replay watched
// does not.
LiveHost makeLiveHost(const Options& options) {
    WindowOptions windowOptions = options.window;
    windowOptions.icon = bomberIcon(windowIconSize);
    windowOptions.keys = gameControlKeys();
    windowOptions.badge = options.demo ? "DEMO" : options.playPath ? "REPLAY" : "";
    windowOptions.saveScreenshot = screenshotSaver(options);
    auto window = std::make_unique<WindowHost>(windowOptions);
    WindowHost* shown = window.get();
    const LostDisplay lostDisplay = [shown] { return shown->lostDisplay(); };
    if (options.demo) {
        return {std::make_unique<DemoHost>(std::move(window)), {}, {}, lostDisplay};
    }
    if (options.playPath) {
        return {std::move(window), {}, {}, lostDisplay};
    }
    return {std::move(window),
            [shown](const Screen& last, const std::vector<std::string>& panel) {
                return shown->offerAnotherGame(last, panel);
            },
            {},
            lostDisplay};
}

}  // namespace frondel
