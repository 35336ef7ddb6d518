// frondel: the game in a window, or a replay watched, recorded or run headless (frondel --help).
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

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
// frondel/.
std::filesystem::path screenshotFolder(const Options& options) {
    return options.screenshotFolder.empty() ? picturesFolder()
                                            : std::filesystem::path(options.screenshotFolder);
}

// One that cannot be saved is reported and play goes on.
std::function<bool(const Screen&)> screenshotSaver(const std::filesystem::path& folder,
                                                   const Options& options) {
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

// The folder as the screenshot notice names it: the home folder as "~", to fit the window.
std::string shownFolder(const std::filesystem::path& folder) {
    const std::string text = folder.string();
    const char* home = std::getenv("HOME");
    const std::string prefix = home != nullptr ? std::string(home) + "/" : std::string();
    return home != nullptr && *home == '/' && text.starts_with(prefix)
               ? "~/" + text.substr(prefix.size())
               : text;
}

std::unique_ptr<PlayerHost> openWindow(const Options& options, const HostOptions& shown) {
    HostOptions window = shown;
    const std::filesystem::path folder = screenshotFolder(options);
    window.saveScreenshot = screenshotSaver(folder, options);
    window.screenshotFolder = shownFolder(folder);
    return std::make_unique<WindowHost>(window);
}

}  // namespace

}  // namespace frondel

int main(int argc, char** argv) {
    return frondel::programMain(argc, argv, {frondel::optionsInForce, frondel::openWindow, {}},
                                frondel::everyAction);
}
