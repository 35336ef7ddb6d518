// The player's settings file, $XDG_CONFIG_HOME/frondel/frondel.conf: "name = value" lines, "#" or
// ";" comments, [sections] allowed and of no meaning, blanks before a line of none. It holds what
// the window options hold and the window's own choices; the command line overrides it. As in
// every file a person edits by hand, nothing in it stops the game: a bad line is reported and
// passed over, and of a setting given twice the later line wins, with a note.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"

namespace frondel {

// The longest line the settings file holds, its line break counted.
constexpr std::size_t maxSettingsLine = 199;

// One bad or overridden line: "FILE:LINE: what is wrong".
struct SettingProblem {
    int line = 0;
    std::string message;
};

struct SettingsFile {
    // The settings the command line also has, by option ("--scale"), each as the words that
    // option takes ("--scale", "3"): none for a setting that asks for the default (scale = auto,
    // fullscreen = no).
    std::map<std::string, std::vector<std::string>, std::less<>> options;
    std::vector<SettingProblem> problems;
    // The window's own choices.
    std::optional<bool> pauseWhenAway;
    std::optional<bool> steeringArrows;
    std::optional<bool> titleHint;
    std::optional<bool> recordGames;
    std::optional<bool> screenshotsAt4To3;
    std::optional<std::string> screenshotFolder;
};

// A headless run has no window to set, and help and the version need no settings.
bool takesSettings(const Options& options);

// Reads settings text; never throws.
SettingsFile readSettings(std::string_view text);

// The settings file in the config folder, its problems said on standard error as
// "frondel: FILE:LINE: what is wrong"; none when there is no file.
SettingsFile playersSettings();

// The options in force: the command line's, over the player's settings file when the run takes
// settings. Throws UsageError for a bad command line, as parseOptions does.
Options optionsInForce(std::span<const std::string_view> arguments);

// The options in force in the browser, which has no player's config folder: the arguments alone.
// Nor is there a folder that outlives the page, so no game is kept in one; the page offers each
// game's replay itself. Throws UsageError, as parseOptions does.
Options browserOptions(std::span<const std::string_view> arguments);

// The options in force: the command line's, over the settings. Settings are for the window, so a
// headless run takes none. Throws UsageError for a bad command line, as parseOptions does.
Options optionsWithSettings(std::span<const std::string_view> arguments,
                            const SettingsFile& settings);

// The settings in force, as a file one can save that reads back as the same settings. A folder
// the file cannot hold (a line break in its name, say) is written as a comment when it is the
// pictures folder, which needs no line, and refused with a FileError when the settings chose it.
std::string settingsText(const Options& options);

}  // namespace frondel
