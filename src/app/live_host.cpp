#include "app/live_host.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "app/atomic_file.h"
#include "app/control_keys.h"
#include "app/demo_host.h"
#include "app/folders.h"
#include "app/icon.h"
#include "app/messages.h"
#include "app/screenshot_key.h"
#include "app/watched_replay.h"
#include "hosts/live/arrivals.h"
#include "hosts/window/host.h"

namespace frondel {

namespace {

constexpr int windowIconSize = 64;

LostDisplay lostDisplayOf(const WindowHost& window) {
    return [&window] { return window.lostDisplay(); };
}

LiveHost livePlay(std::unique_ptr<WindowHost> window) {
    WindowHost* shown = window.get();
    return {std::move(window),
            [shown](const Screen& last, const std::vector<std::string>& panel) {
                return shown->offerAnotherGame(last, panel);
            },
            {},
            lostDisplayOf(*shown),
            {},
            {}};
}

// Esc and Ctrl+Break leave; anything else the player typed starts their game.
std::optional<LiveHost> gameAfter(DemoHost& demo) {
    const std::vector<InputItem>& typed = demo.typed();
    const bool leaves = std::ranges::any_of(typed, [](const InputItem& item) {
        return item.kind == InputItem::Kind::ctrlBreak ||
               (item.kind == InputItem::Kind::key && item.value == live::escapeCode);
    });
    if (typed.empty() || leaves) {
        return std::nullopt;
    }
    std::unique_ptr<WindowHost> window = demo.releaseWindow();
    window->beginGame(typed);
    return livePlay(std::move(window));
}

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

// Whether the game starts for the first time for this player, known by a mark in the state
// folder that the first start leaves. A mark that cannot be left only means the note comes again.
bool firstStart() {
    const std::filesystem::path mark = stateFolder() / "started";
    std::error_code error;
    if (std::filesystem::symlink_status(mark, error).type() !=
        std::filesystem::file_type::not_found) {
        return false;
    }
    std::filesystem::create_directories(mark.parent_path(), error);
    try {
        writeFileAtomically(mark.string(), "");
    } catch (const FileError&) {
        // Said again at the next start.
    }
    return true;
}

}  // namespace

// A game played live offers another after its explosion; a demonstration or a replay watched
// does not.
LiveHost makeLiveHost(const Options& options, const Replay& input) {
    WindowOptions windowOptions = options.window;
    windowOptions.icon = bomberIcon(windowIconSize);
    windowOptions.keys = gameControlKeys();
    windowOptions.badge = options.demo ? "DEMO" : options.playPath ? "REPLAY" : "";
    windowOptions.saveScreenshot = screenshotSaver(options);
    if (!options.demo && !options.playPath && firstStart()) {
        windowOptions.openingNotice = "Flashes: flashing = reduced, see F1";
    }
    auto window = std::make_unique<WindowHost>(windowOptions);
    const LostDisplay lostDisplay = lostDisplayOf(*window);
    if (options.demo) {
        auto demo = std::make_unique<DemoHost>(std::move(window));
        DemoHost* demoHost = demo.get();
        return {std::move(demo), {}, {},
                lostDisplay,     {}, [demoHost] {
                    return gameAfter(*demoHost); }};
    }
    if (options.playPath) {
        auto watched = std::make_unique<WatchedReplay>(std::move(window), measureReplay(input));
        WatchedReplay* watcher = watched.get();
        return {std::move(watched),
                {},
                {},
                lostDisplay,
                [watcher](const Display& display) { watcher->follow(display); },
                {}};
    }
    return livePlay(std::move(window));
}

}  // namespace frondel
