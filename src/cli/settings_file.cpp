// The settings file read with inih, in the builds that have a player's config folder.
#include <ini.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/messages.h"
#include "cli/settings.h"
#include "files/folders.h"
#include "hosts/live/pace.h"

namespace frondel {

namespace {

constexpr std::string_view yes = "yes";
constexpr std::string_view no = "no";

std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::optional<bool> truth(std::string_view value) {
    for (const std::string_view word :
         {yes, std::string_view("true"), std::string_view("on"), std::string_view("1")}) {
        if (value == word) {
            return true;
        }
    }
    for (const std::string_view word :
         {no, std::string_view("false"), std::string_view("off"), std::string_view("0")}) {
        if (value == word) {
            return false;
        }
    }
    return std::nullopt;
}

// The settings that the command line also has, checked by its own parser, one at a time.
const std::vector<std::string_view> optionSettings = {"scale", "fullscreen", "filter", "aspect",
                                                      "speed"};

class Reader {
  public:
    explicit Reader(std::string_view text) : rest_(text) {}

    // inih's line reader, like fgets: one line at a time, its newline kept. A line longer than
    // inih's buffer is told here and given to inih as a blank line, so that its pieces are not
    // read as lines of their own.
    static char* next(char* buffer, int size, void* stream) {
        auto& reader = *static_cast<Reader*>(stream);
        if (reader.rest_.empty()) {
            return nullptr;
        }
        const std::size_t newline = reader.rest_.find('\n');
        const std::size_t end =
            newline == std::string_view::npos ? reader.rest_.size() : newline + 1;
        const std::string_view line = reader.rest_.substr(0, end);
        reader.rest_.remove_prefix(end);
        ++reader.line_;
        const auto room = static_cast<std::size_t>(size - 1);
        if (line.size() > room) {
            reader.problem("longer than " + std::to_string(room) + " characters");
            buffer[0] = '\0';
            return buffer;
        }
        reader.check(line);
        std::memcpy(buffer, line.data(), line.size());
        buffer[line.size()] = '\0';
        return buffer;
    }

    // A [section] line changes nothing: the names are the same in any section.
    static int take(void* user, const char* /*section*/, const char* name, const char* value) {
        auto& reader = *static_cast<Reader*>(user);
        reader.setting(name, value);
        return 1;
    }

    SettingsFile settings;

  private:
    void problem(std::string message) { settings.problems.push_back({line_, std::move(message)}); }

    // A line that is neither blank, a comment, a section nor a setting; inih skips it and tells
    // only of the first such line.
    void check(std::string_view text) {
        constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
        if (line_ == 1 && text.starts_with(byteOrderMark)) {
            text.remove_prefix(byteOrderMark.size());
        }
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos || text[first] == '#' || text[first] == ';' ||
            text[first] == '[' || text.find_first_of("=:") != std::string_view::npos) {
            return;
        }
        problem("not a setting: " +
                inQuotes(text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first)) +
                " (expected name = value)");
    }

    void setting(std::string_view name, std::string_view value) {
        if (std::ranges::find(optionSettings, name) != optionSettings.end()) {
            optionSetting(name, value);
        } else if (name == "keys") {
            if (value == "arrows" || value == "exact") {
                settings.steeringArrows = value == "arrows";
            } else {
                problem("keys needs arrows or exact, not " + inQuotes(value));
            }
        } else if (name == "screenshots") {
            if (value.starts_with('/')) {
                settings.screenshotFolder = std::string(value);
            } else {
                problem("screenshots needs a folder's absolute path, not " + inQuotes(value));
            }
        } else {
            choice(name, value);
        }
    }

    void choice(std::string_view name, std::string_view value) {
        const std::map<std::string_view, std::optional<bool>*> choices = {
            {"pause_on_focus_loss", &settings.pauseWhenAway},
            {"title_hint", &settings.titleHint},
            {"record_games", &settings.recordGames},
            {"screenshot_4_3", &settings.screenshotsAt4To3},
        };
        const auto found = choices.find(name);
        if (found == choices.end()) {
            problem("unknown setting " + inQuotes(name));
        } else if (const std::optional<bool> on = truth(value)) {
            *found->second = *on;
        } else {
            problem(std::string(name) + " needs yes or no, not " + inQuotes(value));
        }
    }

    // Checked as the command line would check it; its message speaks of the setting's name.
    void optionSetting(std::string_view name, std::string_view value) {
        std::vector<std::string> words = {"--" + std::string(name)};
        if (name == "fullscreen") {
            const std::optional<bool> on = truth(value);
            if (!on) {
                problem("fullscreen needs yes or no, not " + inQuotes(value));
                return;
            }
            if (!*on) {
                return;
            }
        } else if (name == "scale" && value == "auto") {
            return;
        } else {
            words.emplace_back(value);
        }
        try {
            const std::vector<std::string_view> arguments(words.begin(), words.end());
            parseOptions(arguments);
            settings.arguments.insert(settings.arguments.end(), words.begin(), words.end());
        } catch (const UsageError& error) {
            std::string message = error.what();
            problem(message.starts_with("--") ? message.substr(2) : message);
        }
    }

    std::string_view rest_;
    int line_ = 0;
};

}  // namespace

SettingsFile readSettings(std::string_view text) {
    Reader reader(text);
    const int firstBad = ini_parse_stream(&Reader::next, &reader, &Reader::take, &reader);
    SettingsFile& settings = reader.settings;
    const bool said = std::ranges::any_of(
        settings.problems, [&](const SettingProblem& problem) { return problem.line == firstBad; });
    if (firstBad > 0 && !said) {
        settings.problems.push_back({firstBad, "not a setting (expected name = value)"});
    }
    std::ranges::stable_sort(settings.problems, {}, &SettingProblem::line);
    return settings;
}

SettingsFile playersSettings() {
    const std::filesystem::path file = configFolder() / "frondel.conf";
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || std::filesystem::is_directory(file, error)) {
        complain("cannot read " + file.string() + "; the game starts without it");
        return {};
    }
    SettingsFile settings = readSettings(text.str());
    for (const SettingProblem& problem : settings.problems) {
        complain(file.string() + ":" + std::to_string(problem.line) + ": " + problem.message);
    }
    return settings;
}

Options optionsInForce(std::span<const std::string_view> arguments) {
    const Options options = parseOptions(arguments);
    return takesSettings(options) ? optionsWithSettings(arguments, playersSettings()) : options;
}

}  // namespace frondel
