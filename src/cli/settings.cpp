#include "cli/settings.h"

#include <algorithm>
#include <sstream>

#include "files/folders.h"

namespace frondel {

namespace {

constexpr std::string_view yes = "yes";
constexpr std::string_view no = "no";

bool given(std::span<const std::string_view> arguments, std::string_view option) {
    return std::any_of(arguments.begin(), arguments.end(), [&](std::string_view argument) {
        return argument.starts_with(option) &&
               (argument.size() == option.size() || argument[option.size()] == '=');
    });
}

}  // namespace

bool takesSettings(const Options& options) {
    return !options.headless && (options.action == Options::Action::play ||
                                 options.action == Options::Action::printConfig);
}

Options browserOptions(std::span<const std::string_view> arguments) {
    Options options = parseOptions(arguments);
    options.recordGames = false;
    return options;
}

Options optionsWithSettings(std::span<const std::string_view> arguments,
                            const SettingsFile& settings) {
    Options options = parseOptions(arguments);
    if (!takesSettings(options)) {
        return options;
    }
    std::vector<std::string_view> combined;
    for (std::size_t i = 0; i < settings.arguments.size(); ++i) {
        const std::string_view option = settings.arguments[i];
        const bool withValue = option != "--fullscreen";
        const bool overridden = given(arguments, option) ||
                                (option == "--fullscreen" && given(arguments, "--windowed"));
        if (!overridden) {
            combined.push_back(option);
            if (withValue) {
                combined.push_back(settings.arguments[i + 1]);
            }
        }
        i += withValue ? 1 : 0;
    }
    combined.insert(combined.end(), arguments.begin(), arguments.end());
    options = parseOptions(combined);
    WindowOptions& window = options.window;
    window.pauseWhenAway = settings.pauseWhenAway.value_or(window.pauseWhenAway);
    window.steeringArrows = settings.steeringArrows.value_or(window.steeringArrows);
    window.titleHint = settings.titleHint.value_or(window.titleHint);
    options.recordGames = settings.recordGames.value_or(options.recordGames);
    options.screenshotsAt4To3 = settings.screenshotsAt4To3.value_or(options.screenshotsAt4To3);
    if (settings.screenshotFolder) {
        options.screenshotFolder = *settings.screenshotFolder;
    }
    return options;
}

std::string settingsText(const Options& options) {
    const WindowOptions& window = options.window;
    const auto said = [](bool on) { return on ? yes : no; };
    std::ostringstream text;
    text << "# The settings in force; FRONDEL reads them from "
         << (configFolder() / "frondel.conf").string() << "\n";
    text << "scale = " << (window.scale == 0 ? std::string("auto") : std::to_string(window.scale))
         << "\n";
    text << "fullscreen = " << said(window.fullscreen) << "\n";
    text << "filter = " << (window.filter == WindowOptions::Filter::sharp ? "sharp" : "nearest")
         << "\n";
    text << "aspect = " << (window.aspect == WindowOptions::Aspect::fourThree ? "4:3" : "square")
         << "\n";
    text << "speed = " << window.speed << "\n";
    text << "pause_on_focus_loss = " << said(window.pauseWhenAway) << "\n";
    text << "keys = " << (window.steeringArrows ? "arrows" : "exact") << "\n";
    text << "title_hint = " << said(window.titleHint) << "\n";
    text << "record_games = " << said(options.recordGames) << "\n";
    text << "screenshots = "
         << (options.screenshotFolder.empty() ? picturesFolder().string()
                                              : options.screenshotFolder)
         << "\n";
    text << "screenshot_4_3 = " << said(options.screenshotsAt4To3) << "\n";
    return text.str();
}

}  // namespace frondel
