/*
 * Turns the command line into an Options value, or throws UsageError with a message for the
 * player. parseOptions settles "--", --help and --version first, then takes one option at a time
 * from an ArgumentReader and offers it to the two apply functions, which pull the option's values
 * from the same reader. Ranges and words are checked as each option is read. Rules between options
 * wait for checkCombination, after the loop, when everything given is known.
 */
#include "cli/options.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "decimal/printed.h"
#include "decimal/whole.h"
#include "hosts/live/flashing.h"
#include "hosts/live/pace.h"
#include "record/replay_file.h"

namespace frondel {

namespace {

// With the 320 x 240 base the usage text names, 16 gives a first window of 5120 x 3840.
constexpr std::int64_t maxScale = 16;

// Marks off what the player typed inside an error message, so that blanks in it can be seen.
std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Walks the arguments; an option's value is the next argument or follows "=" in the same one.
class ArgumentReader {
  public:
    // Keeps only a view, so the arguments must outlive the reader and the names and values it
    // hands out.
    explicit ArgumentReader(std::span<const std::string_view> arguments) : arguments_(arguments) {}

    // Must be false before nextOption() is called, since that reads the next argument without a
    // check of its own.
    bool done() const { return next_ == arguments_.size(); }

    // Returns the option's name alone: "--scale=3" gives "--scale" and keeps "3" for value(). A
    // word without dashes is an error here, because the values that belong to an option have been
    // taken by value() before the next call.
    std::string_view nextOption() {
        std::string_view argument = arguments_[next_++];
        if (argument == "-h") {
            return argument;
        }
        if (!argument.starts_with("--")) {
            throw UsageError("unexpected argument " + inQuotes(argument));
        }
        inlineValue_.reset();
        // Only the first "=" splits, so a file name may contain more of them: "--play=a=b" names
        // the file "a=b".
        if (const auto equals = argument.find('='); equals != std::string_view::npos) {
            inlineValue_ = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        return argument;
    }

    // A value starting with "--" is taken for a forgotten value, not for a file name.
    std::string_view value(std::string_view option, std::string_view what) {
        std::string_view text;
        // A value after "=" is plainly meant as one, so it may start with "--"; only a separate
        // argument is tested for that.
        if (inlineValue_) {
            text = *inlineValue_;
            // Cleared once used, so that a second value() for the same option moves on to the next
            // argument: "--screenshot-at=5 a.png" gives 5 and then a.png.
            inlineValue_.reset();
        } else if (done() || arguments_[next_].starts_with("--")) {
            throw UsageError(std::string(option) + " needs " + std::string(what));
        } else {
            text = arguments_[next_++];
        }
        // Catches both "--play=" and an empty argument, such as a quoted shell variable that is
        // not set.
        if (text.empty()) {
            throw UsageError(std::string(option) + " needs " + std::string(what) + ", not ''");
        }
        return text;
    }

    // Refuses forms such as "--headless=1". A separate word after a flag is not seen here:
    // "--headless 1" fails at the next nextOption() instead.
    void noValue(std::string_view option) const {
        if (inlineValue_) {
            throw UsageError(std::string(option) + " takes no value");
        }
    }

  private:
    std::span<const std::string_view> arguments_;
    // Index of the first argument not yet consumed; it only moves forward.
    std::size_t next_ = 0;
    // What followed "=" in the current option, until value() takes it.
    std::optional<std::string_view> inlineValue_;
};

// Whatever strictDecimal refuses gets one message with the range and the text in it. Callers can
// therefore narrow the result without a check, as long as the range they pass fits the narrower
// type.
std::int64_t wholeNumber(std::string_view option, std::string_view text, std::int64_t low,
                         std::int64_t high) {
    const std::optional<std::int64_t> number = strictDecimal(text, low, high);
    if (!number) {
        throw UsageError(std::string(option) + " needs a whole number from " + std::to_string(low) +
                         " to " + std::to_string(high) + ", not " + inQuotes(text));
    }
    return *number;
}

// Digits with at most one decimal point: no sign, exponent, hexadecimal, blanks or words.
bool plainDecimal(std::string_view text) {
    // Counting is enough, because digits and points must make up the whole text. ".5" and "5."
    // pass; "1e3" has three characters but two digits, "1.2.3" has two points, and "." has no
    // digit.
    const auto digits =
        std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto points = std::count(text.begin(), text.end(), '.');
    return digits > 0 && points <= 1 && static_cast<std::size_t>(digits + points) == text.size();
}

double speedFactor(std::string_view text) {
    // Text of the wrong form and text that readDecimal cannot turn into a number both become 0,
    // which is below the slowest speed, so one message covers every failure.
    const double speed = plainDecimal(text) ? readDecimal(text).value_or(0) : 0;
    // Written as "not inside the range" so that a NaN, for which both comparisons are false, would
    // be refused too.
    if (!(speed >= live::Pacer::slowest && speed <= live::Pacer::fastest)) {
        throw UsageError("--speed needs a number from 0.01 to 100, not " + inQuotes(text));
    }
    return speed;
}

// The words must match exactly, as in the functions below: "Sharp" and "near" are both refused.
Presentation::Filter filterKind(std::string_view text) {
    if (text == "sharp") {
        return Presentation::Filter::sharp;
    }
    if (text == "nearest") {
        return Presentation::Filter::nearest;
    }
    throw UsageError("--filter needs sharp or nearest, not " + inQuotes(text));
}

Presentation::Aspect aspectKind(std::string_view text) {
    if (text == "4:3") {
        return Presentation::Aspect::fourThree;
    }
    if (text == "square") {
        return Presentation::Aspect::square;
    }
    throw UsageError("--aspect needs 4:3 or square, not " + inQuotes(text));
}

live::Flashing flashingKind(std::string_view text) {
    if (text == "full") {
        return live::Flashing::full;
    }
    if (text == "reduced") {
        return live::Flashing::reduced;
    }
    throw UsageError("--flashing needs full or reduced, not " + inQuotes(text));
}

// The two words come from the caller, so that one function serves "on" and "off" for --hud and
// "yes" and "no" for --confirm-quit. A third word is an error, not a silent "off".
bool onOrOff(std::string_view option, std::string_view text, std::string_view on,
             std::string_view off) {
    if (text == on || text == off) {
        return text == on;
    }
    throw UsageError(std::string(option) + " needs " + std::string(on) + " or " + std::string(off) +
                     ", not " + inQuotes(text));
}

// Copies the name into a string of its own, so that Options does not depend on the storage of the
// arguments.
std::string path(ArgumentReader& reader, std::string_view option) {
    return std::string(reader.value(option, "a file name"));
}

// Options that shape the window; they mean nothing without one.
bool isWindowOption(std::string_view option) {
    // This list must match the options applyPresentationOption knows: one left out here would be
    // accepted with --headless and do nothing.
    return option == "--fullscreen" || option == "--windowed" || option == "--scale" ||
           option == "--speed" || option == "--filter" || option == "--aspect" ||
           option == "--flashing" || option == "--hud" || option == "--confirm-quit";
}

// Returns false for an option it does not know.
bool applyPresentationOption(std::string_view option, ArgumentReader& reader, Presentation& shown) {
    // Each branch takes its option's value, or makes sure there is none, before the next option is
    // read. An unknown option leaves the reader untouched, so applyRunOption can be offered the
    // same one afterwards.
    if (option == "--fullscreen") {
        reader.noValue(option);
        shown.fullscreen = true;
    } else if (option == "--windowed") {
        reader.noValue(option);
        shown.fullscreen = false;
    } else if (option == "--scale") {
        // The range 1 to 16 makes the cast to int lossless.
        shown.scale = static_cast<int>(
            wholeNumber(option, reader.value(option, "a whole number"), 1, maxScale));
    } else if (option == "--speed") {
        shown.speed = speedFactor(reader.value(option, "a number"));
    } else if (option == "--filter") {
        shown.filter = filterKind(reader.value(option, "sharp or nearest"));
    } else if (option == "--aspect") {
        shown.aspect = aspectKind(reader.value(option, "4:3 or square"));
    } else if (option == "--flashing") {
        shown.flashing = flashingKind(reader.value(option, "full or reduced"));
    } else if (option == "--hud") {
        shown.hud = onOrOff(option, reader.value(option, "on or off"), "on", "off");
    } else if (option == "--confirm-quit") {
        shown.confirmQuit = onOrOff(option, reader.value(option, "yes or no"), "yes", "no");
    } else {
        return false;
    }
    return true;
}

void applyScreenshotAt(ArgumentReader& reader, Options& options) {
    const std::string_view option = "--screenshot-at";
    // The number must be read before the file name, since each value() call takes the next
    // argument in line. Polls count from 1 here, so "--screenshot-at 0 a.png" is refused.
    const std::int64_t poll =
        wholeNumber(option, reader.value(option, "a poll number and a file name"), 1, maxPoll);
    // Appends, so earlier requests stay when the option is repeated.
    options.screenshots.push_back({poll, path(reader, option)});
}

// Returns false for an option it does not know.
bool applyRunOption(std::string_view option, ArgumentReader& reader, Options& options) {
    if (option == "--record") {
        options.recordPath = path(reader, option);
    } else if (option == "--play") {
        options.playPath = path(reader, option);
    } else if (option == "--play-last") {
        reader.noValue(option);
        options.playLast = true;
    } else if (option == "--headless") {
        reader.noValue(option);
        options.headless = true;
    } else if (option == "--demo") {
        reader.noValue(option);
        options.demo = true;
    } else if (option == "--clock") {
        // The highest reading is one tick short of a full day, which the usage text gives as
        // 1573039; that fits 32 bits, so the cast loses nothing.
        options.clockTicks = static_cast<std::uint32_t>(
            wholeNumber(option, reader.value(option, "a clock reading"), 0, clockTicksPerDay - 1));
    } else if (option == "--screenshot-at") {
        applyScreenshotAt(reader, options);
    } else if (option == "--final-screenshot") {
        options.finalScreenshotPath = path(reader, option);
    } else if (option == "--events") {
        options.eventsPath = path(reader, option);
    } else if (option == "--print-config") {
        reader.noValue(option);
        options.action = Options::Action::printConfig;
    } else if (option == "--hall-of-fame") {
        reader.noValue(option);
        options.action = Options::Action::hallOfFame;
    } else if (option == "--json") {
        reader.noValue(option);
        options.json = true;
    } else if (option == "--max-polls") {
        options.maxPolls = wholeNumber(option, reader.value(option, "a poll count"), 0, maxPoll);
    } else {
        return false;
    }
    return true;
}

// Two outputs into one file would leave only one of them, and an output over the replay being
// watched would destroy it.
void checkDistinctFiles(const Options& options) {
    std::vector<std::string> paths;
    // The replay to be read is in this list with the outputs, so "--play a --events a" is refused
    // before anything is written.
    for (const auto* path : {&options.playPath, &options.recordPath, &options.eventsPath,
                             &options.finalScreenshotPath}) {
        if (*path) {
            paths.push_back(**path);
        }
    }
    for (const ScreenshotRequest& request : options.screenshots) {
        paths.push_back(request.path);
    }
    std::set<FileIdentity> seen;
    for (const std::string& path : paths) {
        // The set compares file identities, not the names as typed. insert() reports false for one
        // already present, so the message quotes the later of the two names.
        if (!seen.insert(fileIdentity(path)).second) {
            throw UsageError(inQuotes(path) + " is named for two files");
        }
    }
}

// Takes the names given as well as the parsed values, because Options alone cannot tell a setting
// that was typed from a default. The first broken rule throws, so the player sees one message at a
// time.
void checkCombination(const Options& options, const std::set<std::string, std::less<>>& given) {
    if (options.json && options.action != Options::Action::hallOfFame) {
        throw UsageError("--json works only with --hall-of-fame");
    }
    if (options.action == Options::Action::hallOfFame) {
        // The set is sorted, so the option named is the first in that order, not the first typed:
        // "--hall-of-fame --speed 2 --demo" complains of --demo.
        for (const std::string& option : given) {
            if (option != "--hall-of-fame" && option != "--json") {
                throw UsageError("--hall-of-fame cannot be used with " + option +
                                 ": it only prints the table");
            }
        }
    }
    if (options.playPath && options.playLast) {
        throw UsageError("--play and --play-last name two replays: give one");
    }
    // Either way of choosing a replay counts as watching in the rules below, though their messages
    // speak only of --play.
    const bool watching = options.playPath || options.playLast;
    if (options.headless && !watching && !options.demo) {
        throw UsageError(
            "--headless needs --play FILE or --demo: a headless run is fed from a replay or the "
            "autoplayer");
    }
    if (options.maxPolls && !options.headless) {
        throw UsageError("--max-polls works only with --headless");
    }
    if (options.recordPath && watching) {
        throw UsageError("--record cannot be used with --play: a watched replay is not recorded");
    }
    if (options.demo && (watching || options.recordPath)) {
        throw UsageError("--demo cannot be used with --play or --record: the autoplayer plays");
    }
    // Both options write the same flag, which keeps only the last one, so the clash can be seen
    // only in the names given.
    if (given.contains("--fullscreen") && given.contains("--windowed")) {
        throw UsageError("--fullscreen cannot be used with --windowed");
    }
    if (options.clockTicks && watching) {
        throw UsageError("--clock cannot be used with --play: the replay carries its own clock");
    }
    checkDistinctFiles(options);
    // Goes by the names given, so a window option is refused even when its value equals the
    // default.
    if (options.headless) {
        for (const std::string& option : given) {
            if (isWindowOption(option)) {
                throw UsageError(option + " has no effect with --headless");
            }
        }
    }
}

// Compares whole arguments, so "--help=yes" is not a match.
bool asksFor(std::span<const std::string_view> arguments, std::string_view option) {
    return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

}  // namespace

Options parseOptions(std::span<const std::string_view> arguments) {
    // "--" ends the options. The program takes no other arguments, so anything after it is an
    // error; it cannot be an option's value, since a value never starts with "--".
    const auto end = std::find(arguments.begin(), arguments.end(), std::string_view("--"));
    // A "--" at the very end is accepted and changes nothing. This check comes before the search
    // for --help, so "--help -- x" is still an error.
    if (end != arguments.end() && end + 1 != arguments.end()) {
        throw UsageError("unexpected argument " + inQuotes(*(end + 1)));
    }
    // Leaves out the "--" itself, which nextOption() would otherwise return as an option without a
    // name.
    const std::span<const std::string_view> beforeEnd(arguments.begin(), end);
    Options options;
    // "--help" and "--version" are never taken for an option's value, so they are found anywhere;
    // "-h" is help only where an option stands, since it may also be a file's name.
    if (asksFor(beforeEnd, "--help")) {
        // Returns before the other arguments are looked at, so "--help --bogus" still prints the
        // help, and --help wins over --version in either order.
        options.action = Options::Action::help;
        return options;
    }
    if (asksFor(beforeEnd, "--version")) {
        options.action = Options::Action::version;
        return options;
    }
    ArgumentReader reader(beforeEnd);
    // The names seen so far, without their values. The transparent std::less<> lets contains()
    // look up a literal without building a string.
    std::set<std::string, std::less<>> given;
    while (!reader.done()) {
        const std::string_view option = reader.nextOption();
        if (option == "-h") {
            // A fresh Options, so that nothing set by earlier options goes along with the help.
            // Arguments are read in order, so an error that stands before "-h" is reported instead
            // of the help.
            Options help;
            help.action = Options::Action::help;
            return help;
        }
        // The second function runs only when the first did not know the option, so its value is
        // consumed once.
        if (!applyPresentationOption(option, reader, options.presentation) &&
            !applyRunOption(option, reader, options)) {
            throw UsageError("unknown option " + inQuotes(option) + " (see frondel --help)");
        }
        // emplace() reports false for a name already in the set. The repeated value has been
        // stored by then, but the throw discards the whole Options.
        if (!given.emplace(option).second && option != "--screenshot-at") {
            throw UsageError(std::string(option) + " given twice");
        }
    }
    checkCombination(options, given);
    // Not an option of its own: it follows from whether a replay is watched, which is settled only
    // after the last argument. A demonstration counts as live.
    options.presentation.liveKeys = !options.playPath && !options.playLast;
    return options;
}

std::string usageText() {
    // The text repeats limits that the code holds elsewhere: 16 is maxScale, 0.01 and 100 are the
    // speeds speedFactor accepts, and 1573039 is clockTicksPerDay - 1. A change to one of them
    // needs the same change here. The raw string starts right after its opening bracket, so the
    // output has no blank first line.
    return R"(Usage: frondel [OPTION]...
Play FRONDEL in a window: "o" moves the catchers left, "p" right, "i" quits.

Window:
  --fullscreen             start in fullscreen (Alt+Enter toggles it)
  --windowed               start in a window, whatever the settings file says
  --scale N                first window size: N times 320 x 240 (1 to 16)
  --speed X                pace of the game, 1 is normal (0.01 to 100)
  --filter sharp|nearest   how the picture is scaled (sharp is the default)
  --aspect 4:3|square      pixel shape (4:3 is the default)
  --flashing full|reduced  reduced: the explosion's flashes are shown at most three
                           times a second (full is the default)
  --hud on|off             a badge with the score, the wave, the returns still
                           needed and the best score (on is the default)
  --confirm-quit yes|no    yes: "i" during a wave asks "Quit? y / n" first
                           (no is the default)

Replays:
  --record FILE            write the game's replay to FILE when the program ends
                           (each game in the window is kept anyway, the newest 100)
  --play FILE              watch the replay in FILE (typed keys are not given to it):
                           Esc or q stops, Space pauses, Left/Right seek 10 s,
                           Home/End go to the start/end, F held plays x8,
                           F1 lists these keys; at its end Space watches it again
  --play-last              watch the newest game kept in ~/.local/state/frondel/replays
  --headless               with --play or --demo: no window, as fast as the machine goes
  --max-polls N            with --headless: stop after N keyboard polls
  --clock T                start from PC clock reading T (0 to 1573039), not the time of day
  --demo                   attract mode: the game plays itself until a key is typed,
                           which starts your own game (Esc leaves)

Output:
  --screenshot-at N FILE.png   the picture immediately before poll N (repeatable)
  --final-screenshot FILE.png  the picture immediately before the program ends
  --events FILE.jsonl          one JSON line for each game event, the end last

  --hall-of-fame           print the ten best games, each checked against its replay
  --json                   with --hall-of-fame: the table as one JSON line
  --print-config           print the settings in force, as a settings file
  --help                   show this text
  --version                show the version and the licence

Keys in the window:
  o, Left / p, Right       catchers left / right (with keys = exact, o and p only)
  i                        quit at once (with --confirm-quit yes, asks during a wave)
  any key                  start on the title screen, the next wave on the bonus screen
  Pause, Esc               pause and go on (Esc pauses only during a wave; losing the
                           focus or minimising pauses too)
  F1                       the controls, paused while shown
  F12, PrintScreen         save the picture into the screenshot folder
  Alt+Enter                fullscreen and back
  Ctrl+F11 / Ctrl+F12      slower / faster; Ctrl+F10 normal speed
  Ctrl+Break               end at the next key press or the next text printed
  Space, Enter / Esc       after the explosion: play again / quit

Files:
  $XDG_CONFIG_HOME/frondel/frondel.conf   settings (~/.config; see --print-config)
  $XDG_DATA_HOME/frondel/best-score       the best score (~/.local/share)
  $XDG_DATA_HOME/frondel/hall-of-fame/    the ten best games and their replays
  $XDG_PICTURES_DIR/frondel/              screenshots (~/Pictures), unless the settings say

Exit status: 0 when the game ends (explosion, quit key, Ctrl+Break, window closed,
poll limit), 1 when a file cannot be read or written or no window can be opened,
2 for a bad command line, 3 when the game stops with an error.
)";
}

}  // namespace frondel
