// frondel: the game in a window, or a replay watched, recorded or run headless (frondel --help).
#include <ctime>
#include <filesystem>
#include <memory>

#include "cli/settings.h"
#include "files/atomic_file.h"
#include "files/folders.h"
#include "files/messages.h"
#include "hosts/window/host.h"
#include "record/screenshot_key.h"
#include "runner/program.h"

namespace frondel {

namespace {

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

std::unique_ptr<PlayerHost> openWindow(const Options& options, const WindowOptions& shown) {
    WindowOptions window = shown;
    window.saveScreenshot = screenshotSaver(options);
    return std::make_unique<WindowHost>(window);
}

}  // namespace

}  // namespace frondel

int main(int argc, char** argv) {
    return frondel::programMain(argc, argv, {frondel::optionsInForce, frondel::openWindow, {}});
}
