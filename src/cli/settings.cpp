/*
 * Merges the command line with the player's settings and writes the merged result back out as
 * settings text. The arguments are parsed once alone, to see whether the run takes settings, and
 * again with the settings' own words put in front of them. Choices kept outside those words are
 * then copied straight into the parsed options. The text writer goes the other way, from options
 * to "name = value" lines, and checks free text such as a folder before writing it, so that the
 * reader gets the same value back.
 */
#include "cli/settings.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "decimal/printed.h"
#include "files/folders.h"
#include "files/messages.h"

namespace frondel {

namespace {

constexpr std::string_view yes = "yes";
constexpr std::string_view no = "no";

// Matches a whole option name, alone or followed by "=": for "--scale" both "--scale" and
// "--scale=3" count, while "--scaled" does not.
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
    // A bad command line throws here, before the settings' words are mixed in.
    Options options = parseOptions(arguments);
    if (!takesSettings(options)) {
        return options;
    }
    // Holds views into the strings of `settings` and `arguments`, so both must outlive the second
    // parse.
    std::vector<std::string_view> combined;
    for (const auto& [option, words] : settings.options) {
        // An overridden setting is left out whole, its value with it. "--windowed" has a different
        // name from the "--fullscreen" it overrides, so it needs its own test.
        const bool overridden = given(arguments, option) ||
                                (option == "--fullscreen" && given(arguments, "--windowed"));
        if (!overridden) {
            combined.insert(combined.end(), words.begin(), words.end());
        }
    }
    combined.insert(combined.end(), arguments.begin(), arguments.end());
    // Replaces the first result entirely, so whatever is set directly on the options has to come
    // after this.
    options = parseOptions(combined);
    Presentation& shown = options.presentation;
    // An unset optional keeps the parsed value; false in the file still counts as set.
    shown.pauseWhenAway = settings.pauseWhenAway.value_or(shown.pauseWhenAway);
    shown.steeringArrows = settings.steeringArrows.value_or(shown.steeringArrows);
    shown.titleHint = settings.titleHint.value_or(shown.titleHint);
    options.recordGames = settings.recordGames.value_or(options.recordGames);
    options.screenshotsAt4To3 = settings.screenshotsAt4To3.value_or(options.screenshotsAt4To3);
    if (settings.screenshotFolder) {
        options.screenshotFolder = *settings.screenshotFolder;
    }
    return options;
}

namespace {

// Whether `value` after "NAME = " reads back as itself: the reader takes the blanks off a
// value's ends, a ";" after a blank starts a comment, a line ends at a line break (or a NUL), and
// a line is at most maxSettingsLine characters with its line break.
bool holdable(std::string_view name, std::string_view value) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    // The 3 is " = " and the 1 the line break: with the name "screenshots" (11) a value may have
    // up to 184 characters, 11 + 3 + 184 + 1 = 199.
    if (name.size() + 3 + value.size() + 1 > maxSettingsLine ||
        value.find_first_of(std::string_view("\n\0", 2)) != std::string_view::npos ||
        (!value.empty() && (blank(value.front()) || blank(value.back())))) {
        return false;
    }
    for (std::size_t i = 1; i < value.size(); ++i) {
        if (value[i] == ';' && blank(value[i - 1])) {
            return false;
        }
    }
    return true;
}

// The shortest decimal that reads back as the same double, in the plain digits the reader takes
// (no exponent): 1.23456789, not 1.23457. A double from 0.01 to 100 needs at most 19 decimals.
std::string exactDecimal(double value) {
    constexpr int mostDecimals = 30;
    // Tries ever more decimals and stops at the first text that reads back equal: 1.5 fails with
    // none and gives "1.5" with one. The cap ends the loop even when no text reads back equal.
    for (int decimals = 0;; ++decimals) {
        std::string text = fixedDecimal(value, decimals);
        if (readDecimal(text) == value || decimals == mostDecimals) {
            return text;
        }
    }
}

}  // namespace

std::string settingsText(const Options& options) {
    const Presentation& shown = options.presentation;
    const auto said = [](bool on) { return on ? yes : no; };
    std::string text = "# The settings in force; FRONDEL reads them from " +
                       escaped((configFolder() / "frondel.conf").string()) + "\n";
    text +=
        "scale = " + (shown.scale == 0 ? std::string("auto") : std::to_string(shown.scale)) + "\n";
    // Writes the value unchecked, so free text must pass holdable() first, under the same name,
    // since the name's length counts.
    const auto line = [&](std::string_view name, std::string_view value) {
        text.append(name).append(" = ").append(value).append("\n");
    };
    line("fullscreen", said(shown.fullscreen));
    line("filter", shown.filter == Presentation::Filter::sharp ? "sharp" : "nearest");
    line("aspect", shown.aspect == Presentation::Aspect::fourThree ? "4:3" : "square");
    line("speed", exactDecimal(shown.speed));
    line("flashing", shown.flashing == live::Flashing::reduced ? "reduced" : "full");
    line("hud", shown.hud ? "on" : "off");
    line("confirm_quit", said(shown.confirmQuit));
    line("pause_on_focus_loss", said(shown.pauseWhenAway));
    line("keys", shown.steeringArrows ? "arrows" : "exact");
    line("title_hint", said(shown.titleHint));
    line("record_games", said(options.recordGames));
    // An empty folder stands for the pictures folder, handled in the branches below.
    if (!options.screenshotFolder.empty()) {
        if (!holdable("screenshots", options.screenshotFolder)) {
            throw std::runtime_error("the screenshots folder '" + options.screenshotFolder +
                                     "' is too long to be written as a settings line");
        }
        line("screenshots", options.screenshotFolder);
    } else if (const std::string pictures = picturesFolder().string();
               holdable("screenshots", pictures)) {
        line("screenshots", pictures);
    } else {
        // With no line the folder is the same pictures folder when the file is read back.
        text += "# screenshots: the pictures folder, " + escaped(pictures) +
                ", which a settings line cannot hold\n";
    }
    line("screenshot_4_3", said(options.screenshotsAt4To3));
    return text;
}

}  // namespace frondel
