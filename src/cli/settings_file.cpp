// The settings file read with inih, in the builds that have a player's config folder.
#include <ini.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "cli/settings.h"
#include "files/folders.h"
#include "files/messages.h"
#include "files/small_file.h"
#include "hosts/live/pace.h"

namespace frondel {

static_assert(INI_MAX_LINE - 1 == maxSettingsLine, "the reader holds a line in inih's buffer");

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
// A setting's option is its name with dashes for underscores: confirm_quit, --confirm-quit.
const std::vector<std::string_view> optionSettings = {
    "scale", "fullscreen", "filter", "aspect", "speed", "flashing", "hud", "confirm_quit"};

class Reader {
  public:
    explicit Reader(std::string_view text) : rest_(text) {}

    // inih's line reader, like fgets: one line at a time, its newline kept. A line longer than
    // inih's buffer, or one holding a NUL that would cut it short, is given to inih as a blank
    // line, so that no piece of it is read as a line of its own, and told unless it is a
    // comment. Blanks before a line are taken off: inih would read an indented line as the
    // previous value's continuation.
    static char* next(char* buffer, int size, void* stream) {
        auto& reader = *static_cast<Reader*>(stream);
        if (reader.rest_.empty()) {
            return nullptr;
        }
        const std::size_t newline = reader.rest_.find('\n');
        const std::size_t end =
            newline == std::string_view::npos ? reader.rest_.size() : newline + 1;
        std::string_view line = reader.rest_.substr(0, end);
        reader.rest_.remove_prefix(end);
        ++reader.line_;
        const auto room = static_cast<std::size_t>(size - 1);
        if (line.size() > room) {
            if (!isComment(line)) {
                reader.problem("longer than " + std::to_string(room) + " characters");
            }
            line = {};
        } else if (line.find('\0') != std::string_view::npos) {
            reader.problem("a NUL character in the line");
            line = {};
        }
        constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
        if (reader.line_ == 1 && line.starts_with(byteOrderMark)) {
            line.remove_prefix(byteOrderMark.size());
        }
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        reader.check(line);
        // A line dropped above is empty and may have no data at all: copy, not memcpy, takes it.
        line.copy(buffer, line.size());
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

    static bool isComment(std::string_view text) {
        const std::size_t first = text.find_first_not_of(" \t");
        return first != std::string_view::npos && (text[first] == '#' || text[first] == ';');
    }

    // A line that is neither blank, a comment, a section nor a setting; inih skips it and tells
    // only of the first such line.
    void check(std::string_view text) {
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos || isComment(text) || text[first] == '[' ||
            text.find_first_of("=:") != std::string_view::npos) {
            return;
        }
        problem("not a setting: " +
                inQuotes(text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first)) +
                " (expected name = value)");
    }

    // A setting given again replaces the earlier line's value, as the later line of a file
    // edited by hand is the one meant; a bad line replaces nothing.
    void setting(std::string_view name, std::string_view value) {
        if (!taken(name, value)) {
            return;
        }
        const auto [earlier, first] = takenAt_.try_emplace(std::string(name), line_);
        if (!first) {
            problem(std::string(name) + " set again: line " + std::to_string(earlier->second) +
                    "'s value is overridden");
            earlier->second = line_;
        }
    }

    // False for a bad line, which is told.
    bool taken(std::string_view name, std::string_view value) {
        if (std::ranges::find(optionSettings, name) != optionSettings.end()) {
            return optionSetting(name, value);
        }
        if (name == "keys") {
            if (value != "arrows" && value != "exact") {
                problem("keys needs arrows or exact, not " + inQuotes(value));
                return false;
            }
            settings.steeringArrows = value == "arrows";
            return true;
        }
        if (name == "screenshots") {
            if (!value.starts_with('/')) {
                problem("screenshots needs a folder's absolute path, not " + inQuotes(value));
                return false;
            }
            settings.screenshotFolder = std::string(value);
            return true;
        }
        return choice(name, value);
    }

    bool choice(std::string_view name, std::string_view value) {
        const std::map<std::string_view, std::optional<bool>*> choices = {
            {"pause_on_focus_loss", &settings.pauseWhenAway},
            {"title_hint", &settings.titleHint},
            {"record_games", &settings.recordGames},
            {"screenshot_4_3", &settings.screenshotsAt4To3},
        };
        const auto found = choices.find(name);
        if (found == choices.end()) {
            problem("unknown setting " + inQuotes(name));
            return false;
        }
        const std::optional<bool> on = truth(value);
        if (!on) {
            problem(std::string(name) + " needs yes or no, not " + inQuotes(value));
            return false;
        }
        *found->second = *on;
        return true;
    }

    // Checked as the command line would check it; its message speaks of the setting's name.
    bool optionSetting(std::string_view name, std::string_view value) {
        std::string option = "--" + std::string(name);
        std::ranges::replace(option, '_', '-');
        std::vector<std::string> words = {option};
        if (name == "fullscreen") {
            const std::optional<bool> on = truth(value);
            if (!on) {
                problem("fullscreen needs yes or no, not " + inQuotes(value));
                return false;
            }
            if (!*on) {
                words.clear();
            }
        } else if (name == "confirm_quit") {
            const std::optional<bool> on = truth(value);
            if (!on) {
                problem("confirm_quit needs yes or no, not " + inQuotes(value));
                return false;
            }
            words.emplace_back(*on ? yes : no);
        } else if (name == "scale" && value == "auto") {
            words.clear();
        } else {
            words.emplace_back(value);
        }
        try {
            const std::vector<std::string_view> arguments(words.begin(), words.end());
            parseOptions(arguments);
        } catch (const UsageError& error) {
            std::string message = error.what();
            problem(message.starts_with(option) ? std::string(name) + message.substr(option.size())
                                                : message);
            return false;
        }
        settings.options[option] = std::move(words);
        return true;
    }

    std::string_view rest_;
    int line_ = 0;
    std::map<std::string, int, std::less<>> takenAt_;  // the line each setting was last taken from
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
    // A settings file is a few dozen lines; anything far larger is not one.
    constexpr std::size_t maxSettingsBytes = std::size_t{64} * 1024;
    // Past this many notes the rest are counted on one line: a file that is all bad lines gets
    // a few lines of notes, not one for each.
    constexpr std::size_t maxNotes = 5;
    const std::filesystem::path path = configFolder() / "frondel.conf";
    const SmallFile file = readSmallFile(path, maxSettingsBytes);
    if (!file.problem.empty()) {
        complain("cannot read " + path.string() + ": " + file.problem +
                 "; the game starts without it");
        return {};
    }
    SettingsFile settings = readSettings(file.text);
    const std::vector<SettingProblem>& problems = settings.problems;
    const std::size_t shown = problems.size() > maxNotes ? maxNotes - 1 : problems.size();
    for (std::size_t i = 0; i < shown; ++i) {
        complain(path.string() + ":" + std::to_string(problems[i].line) + ": " +
                 problems[i].message);
    }
    if (shown < problems.size()) {
        complain(path.string() + ": " + std::to_string(problems.size() - shown) +
                 " more notes, the last for line " + std::to_string(problems.back().line));
    }
    return settings;
}

Options optionsInForce(std::span<const std::string_view> arguments) {
    const Options options = parseOptions(arguments);
    return takesSettings(options) ? optionsWithSettings(arguments, playersSettings()) : options;
}

}  // namespace frondel
