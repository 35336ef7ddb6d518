// The command line, parsed into what the run needs. With no option the game plays in the window
// and keeps each game in the recordings folder; every other file is asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/presentation.h"
#include "record/screenshots.h"

namespace frondel {

struct Options {
    enum class Action : std::uint8_t { play, help, version, printConfig, hallOfFame };
    Action action = Action::play;

    Presentation presentation;
    bool headless = false;
    bool demo = false;      // the autoplayer plays until a key is typed
    bool playLast = false;  // watch the newest recording in the recordings folder
    std::optional<std::string> recordPath;
    std::optional<std::string> playPath;
    std::optional<std::uint32_t> clockTicks;  // instead of the time of day
    std::vector<ScreenshotRequest> screenshots;
    std::optional<std::string> finalScreenshotPath;
    std::optional<std::string> eventsPath;
    std::optional<std::int64_t> maxPolls;
    bool json = false;  // with --hall-of-fame: the table as one JSON line
    // Settings from the settings file only.
    std::string screenshotFolder;    // where the screenshot key saves; empty: the pictures folder's
    bool recordGames = true;         // each game played in the window kept in the recordings folder
    bool screenshotsAt4To3 = false;  // the screenshot key also saves the picture scaled to 4:3
};

// A command line that cannot be run; the message names the option and what is wrong.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program name. Throws UsageError.
Options parseOptions(std::span<const std::string_view> arguments);

// The text of --help.
std::string usageText();

}  // namespace frondel
