// The settings file: what a bad line is told, and how the command line stands over the file.
#include "cli/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace frondel {
namespace {

// Settings text goes through readSettings into a SettingsFile of values and problems,
// optionsWithSettings lays the command-line arguments over those values, and settingsText prints
// the resulting Options as lines that readSettings takes back. The tests enter this path at
// different points: some compare the problems alone, some the fields of Options, and some the
// printed text, read again to show that nothing is lost or added. A bad line in the file is noted
// and reading goes on, while a bad argument throws. The tests of folder names also depend on
// environment variables, which a scope guard sets and puts back.
struct BadLines {
    std::string text;
    // Line numbers count from 1, and the pairs stand in the order the lines have in the text.
    std::vector<std::pair<int, std::string>> problems;
};

TEST(Settings, EachBadLineIsToldWithItsLineAndTheRestIsTaken) {
    // Some cases turn on how the text is built. The line of "speed = 1." and 300 zeros has 310
    // characters, so it is refused, yet the line after it is still read and numbered 3; comments
    // of that length raise nothing. The case with a NUL gives its length, 38, because a string
    // made from the bare literal would end at the NUL and lose both the rest of that line and the
    // line after it.
    const std::vector<BadLines> cases = {
        {"scale = 2\n# a comment\n; another\n\n[frondel]\nspeed = 1.5\n", {}},
        {"bogus\n", {{1, "not a setting: 'bogus' (expected name = value)"}}},
        {"scale = 2\nscale 3\nalso wrong\n",
         {{2, "not a setting: 'scale 3' (expected name = value)"},
          {3, "not a setting: 'also wrong' (expected name = value)"}}},
        {"colour = red\n", {{1, "unknown setting 'colour'"}}},
        {"scale = 17\n", {{1, "scale needs a whole number from 1 to 16, not '17'"}}},
        {"scale =\n", {{1, "scale needs a whole number, not ''"}}},
        {"speed = fast\n", {{1, "speed needs a number from 0.01 to 100, not 'fast'"}}},
        {"filter = blurry\n", {{1, "filter needs sharp or nearest, not 'blurry'"}}},
        {"aspect = 16:9\n", {{1, "aspect needs 4:3 or square, not '16:9'"}}},
        {"flashing = some\n", {{1, "flashing needs full or reduced, not 'some'"}}},
        {"hud = yes\n", {{1, "hud needs on or off, not 'yes'"}}},
        {"confirm_quit = maybe\n", {{1, "confirm_quit needs yes or no, not 'maybe'"}}},
        {"fullscreen = maybe\n", {{1, "fullscreen needs yes or no, not 'maybe'"}}},
        {"title_hint = perhaps\n", {{1, "title_hint needs yes or no, not 'perhaps'"}}},
        {"keys = loose\n", {{1, "keys needs arrows or exact, not 'loose'"}}},
        {"screenshots = Pictures\n",
         {{1, "screenshots needs a folder's absolute path, not 'Pictures'"}}},
        {"\r\nscale = 2\r\nspeed = x\r\n", {{3, "speed needs a number from 0.01 to 100, not 'x'"}}},
        {"[open\n", {{1, "not a setting (expected name = value)"}}},
        {"speed = 2", {}},
        {"\xEF\xBB\xBF# written by an editor that marks its files\nscale = 2\n", {}},
        {"scale = 2\nspeed = 1." + std::string(300, '0') + "\nwhat\n",
         {{2, "longer than 199 characters"}, {3, "not a setting: 'what' (expected name = value)"}}},
        {"scale = 2\n  # " + std::string(300, 'x') + "\n; " + std::string(300, 'x') + "\n", {}},
        // A setting given again: the later line wins, with one note, in any section.
        {"speed = 2\nscale = 3\nspeed = 3\n",
         {{3, "speed set again: line 1's value is overridden"}}},
        {"keys = exact\nkeys = arrows\nkeys = exact\n",
         {{2, "keys set again: line 1's value is overridden"},
          {3, "keys set again: line 2's value is overridden"}}},
        {"[window]\nspeed = 2\n[more]\nspeed = 3\n",
         {{4, "speed set again: line 2's value is overridden"}}},
        {"speed = 2\nspeed = fast\n", {{2, "speed needs a number from 0.01 to 100, not 'fast'"}}},
        // Blanks before a line mean nothing; an indented line continues no other.
        {"[window]\n  scale = 2\n\tspeed = 3\n", {}},
        {"speed = 2\n  speed = 3\n", {{2, "speed set again: line 1's value is overridden"}}},
        {"speed = 2\n  3\n", {{2, "not a setting: '3' (expected name = value)"}}},
        {std::string("speed = 3\0 fullscreen = yes\nscale = 2\n", 38),
         {{1, "a NUL character in the line"}}},
    };
    // The index is kept so that a failure can name the case, as several texts look alike when
    // printed.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SettingsFile settings = readSettings(cases[i].text);
        // Problems are copied into plain pairs, which can be compared and printed as a whole
        // vector.
        std::vector<std::pair<int, std::string>> problems;
        for (const SettingProblem& problem : settings.problems) {
            problems.emplace_back(problem.line, problem.message);
        }
        // Comparing whole vectors also fails on a problem too many, one missing or two out of
        // order; an empty expected list means the text must raise nothing.
        EXPECT_EQ(problems, cases[i].problems) << "case " << i << ": " << cases[i].text;
    }
}

// Only the options come back: problems found in the text are dropped, so a test that cares about
// them must call readSettings itself. The arguments are views, so their characters must outlive
// the call, as string literals do.
Options withSettings(const std::string& text, std::vector<std::string_view> arguments) {
    return optionsWithSettings(arguments, readSettings(text));
}

TEST(Settings, TheCommandLineOverridesTheFileAndABadLineKeepsItsDefault) {
    // The seventh line, aspect = round, is the bad one. Settings stand on both sides of it, so the
    // checks also show that reading carries on past it.
    const std::string file =
        "scale = 2\nspeed = 4\nfullscreen = yes\nfilter = nearest\nkeys = exact\n"
        "pause_on_focus_loss = no\naspect = round\ntitle_hint = off\nrecord_games = no\n"
        "screenshots = /tmp/shots\nscreenshot_4_3 = yes\n";
    const Options fromFile = withSettings(file, {});
    EXPECT_EQ(fromFile.presentation.scale, 2);
    EXPECT_EQ(fromFile.presentation.speed, 4);
    EXPECT_TRUE(fromFile.presentation.fullscreen);
    EXPECT_EQ(fromFile.presentation.filter, Presentation::Filter::nearest);
    EXPECT_EQ(fromFile.presentation.aspect, Presentation::Aspect::fourThree)
        << "the bad line's default";
    EXPECT_FALSE(fromFile.presentation.steeringArrows);
    EXPECT_FALSE(fromFile.presentation.pauseWhenAway);
    EXPECT_FALSE(fromFile.presentation.titleHint);
    EXPECT_FALSE(fromFile.recordGames);
    EXPECT_EQ(fromFile.screenshotFolder, "/tmp/shots");
    EXPECT_TRUE(fromFile.screenshotsAt4To3);

    // Covers an argument with its value apart, one joined by an equals sign, and one with no value
    // that undoes the file's fullscreen = yes.
    const Options overridden = withSettings(file, {"--scale", "3", "--speed=0.5", "--windowed"});
    EXPECT_EQ(overridden.presentation.scale, 3);
    EXPECT_EQ(overridden.presentation.speed, 0.5);
    EXPECT_FALSE(overridden.presentation.fullscreen);

    // The file asks for scale 2, but the result is 0: with --headless that value is not carried
    // over from the file.
    const Options headless = withSettings(file, {"--headless", "--play", "game.txt"});
    EXPECT_EQ(headless.presentation.scale, 0) << "a headless run has no window to set";

    // The same kind of mistake is treated differently by source: scale = 17 in a file is only a
    // noted problem, whereas 99 on the command line ends in an exception.
    EXPECT_THROW(withSettings(file, {"--scale", "99"}), UsageError);
}

// The two values differ in effect in each case, so a reader that kept the first would print
// another line.
struct Repeated {
    std::string name;
    std::string first;
    std::string second;
    // This can be spelled differently from the second value: on and true print as yes, and 0
    // prints as no.
    std::string printed;  // the line --print-config gives for the second value
};

// For every setting, given twice, the second line is the one in force, and the first is noted
// as overridden; the game is not stopped.
TEST(Settings, OfASettingGivenTwiceTheLaterLineWins) {
    const std::vector<Repeated> cases = {
        {"scale", "2", "auto", "scale = auto"},
        {"fullscreen", "yes", "no", "fullscreen = no"},
        {"fullscreen", "no", "on", "fullscreen = yes"},
        {"filter", "sharp", "nearest", "filter = nearest"},
        {"aspect", "square", "4:3", "aspect = 4:3"},
        {"speed", "2", "3", "speed = 3"},
        {"flashing", "full", "reduced", "flashing = reduced"},
        {"hud", "off", "on", "hud = on"},
        {"hud", "on", "off", "hud = off"},
        {"confirm_quit", "no", "true", "confirm_quit = yes"},
        {"confirm_quit", "yes", "off", "confirm_quit = no"},
        {"pause_on_focus_loss", "yes", "off", "pause_on_focus_loss = no"},
        {"keys", "arrows", "exact", "keys = exact"},
        {"title_hint", "no", "true", "title_hint = yes"},
        {"record_games", "yes", "0", "record_games = no"},
        {"screenshots", "/srv/one", "/srv/two", "screenshots = /srv/two"},
        {"screenshot_4_3", "no", "yes", "screenshot_4_3 = yes"},
    };
    for (const Repeated& repeated : cases) {
        const SettingsFile settings = readSettings(repeated.name + " = " + repeated.first + "\n" +
                                                   repeated.name + " = " + repeated.second + "\n");
        // A fatal check, since the next lines index the first problem and would read past the end
        // of an empty vector.
        ASSERT_EQ(settings.problems.size(), 1U) << repeated.name;
        EXPECT_EQ(settings.problems[0].line, 2);
        EXPECT_EQ(settings.problems[0].message,
                  repeated.name + " set again: line 1's value is overridden");
        const std::string text = settingsText(optionsWithSettings({}, settings));
        // The newlines on both sides make this match a whole line: "speed = 3" is not found inside
        // "speed = 30". It relies on the setting not being the first line of the text, which is a
        // comment.
        EXPECT_NE(text.find("\n" + repeated.printed + "\n"), std::string::npos)
            << repeated.name << ":\n"
            << text;
    }
}

struct OverCommandLine {
    std::string file;
    // Each argument asks for something other than the file's last value, so the expected line
    // cannot have come from the file.
    std::vector<std::string_view> arguments;
    std::string printed;
};

// The command line stands over a setting given once or twice, and says nothing of it: the only
// note is the file's own.
TEST(Settings, TheCommandLineStandsOverARepeatedSettingSilently) {
    const std::vector<OverCommandLine> cases = {
        {"scale = 2\nscale = 5\n", {"--scale", "4"}, "scale = 4"},
        {"fullscreen = no\nfullscreen = yes\n", {"--windowed"}, "fullscreen = no"},
        {"fullscreen = yes\nfullscreen = no\n", {"--fullscreen"}, "fullscreen = yes"},
        {"filter = sharp\nfilter = sharp\n", {"--filter=nearest"}, "filter = nearest"},
        {"aspect = 4:3\naspect = 4:3\n", {"--aspect", "square"}, "aspect = square"},
        {"speed = 2\nspeed = 3\n", {"--speed", "0.5"}, "speed = 0.5"},
        {"flashing = full\nflashing = reduced\n", {"--flashing=full"}, "flashing = full"},
        {"hud = off\nhud = off\n", {"--hud", "on"}, "hud = on"},
        {"confirm_quit = yes\nconfirm_quit = 1\n", {"--confirm-quit=no"}, "confirm_quit = no"},
    };
    for (const OverCommandLine& given : cases) {
        const SettingsFile settings = readSettings(given.file);
        // Repeating the same value still counts, as in filter = sharp given twice. The problems
        // are complete before the arguments are looked at.
        EXPECT_EQ(settings.problems.size(), 1U) << given.file;
        const std::string text = settingsText(optionsWithSettings(given.arguments, settings));
        EXPECT_NE(text.find("\n" + given.printed + "\n"), std::string::npos) << given.file << text;
    }
}

TEST(Settings, ABadLineLeavesTheEarlierValueInForce) {
    const Options options = withSettings("speed = 2\nspeed = fast\nkeys = exact\nkeys = any\n", {});
    EXPECT_EQ(options.presentation.speed, 2);
    EXPECT_FALSE(options.presentation.steeringArrows);
}

TEST(Settings, PrintedSettingsReadBackAsTheSame) {
    // The filter comes from an argument and the rest from the file, so the printed text has to
    // gather both sources.
    const Options options = withSettings(
        "scale = 5\nspeed = 0.75\nkeys = exact\naspect = square\nflashing = reduced\n"
        "hud = off\nconfirm_quit = yes\n"
        "screenshots = /srv/pictures\n",
        {"--filter", "nearest"});
    const std::string text = settingsText(options);
    const SettingsFile again = readSettings(text);
    EXPECT_TRUE(again.problems.empty()) << text;
    // No arguments are given this time, so filter = nearest can only survive by way of the printed
    // text.
    EXPECT_EQ(settingsText(optionsWithSettings({}, again)), text);
}

// A speed is printed in as many digits as it takes to read back as the same number, and no more.
TEST(Settings, APrintedSpeedReadsBackAsTheSameNumber) {
    // 99.99999999999999 needs all sixteen digits, while 2.50000000000000000001 is nearest to the
    // double 2.5 and prints as that. Printing a fixed seventeen digits would turn 0.3 into
    // 0.29999999999999999.
    const std::vector<std::pair<std::string_view, std::string>> speeds = {
        {"1.23456789", "speed = 1.23456789"},
        {"0.3", "speed = 0.3"},
        {"0.01", "speed = 0.01"},
        {"100", "speed = 100"},
        {"99.99999999999999", "speed = 99.99999999999999"},
        {"2.50000000000000000001", "speed = 2.5"},
    };
    for (const auto& [given, printed] : speeds) {
        const std::vector<std::string_view> arguments = {"--speed", given};
        const Options options = optionsWithSettings(arguments, {});
        const std::string text = settingsText(options);
        EXPECT_NE(text.find("\n" + printed + "\n"), std::string::npos) << text;
        // Exact equality is meant here, with no tolerance: the number entered through an argument
        // and returns through the file reader.
        EXPECT_EQ(withSettings(text, {}).presentation.speed, options.presentation.speed) << given;
    }
}

// Sets an environment variable for the test's length.
class Variable {
  public:
    // The old value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid once the variable changes.
    Variable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed, not left empty, since the two states can be
    // told apart. This also runs when a test leaves early by an exception.
    ~Variable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

  private:
    // Held as a pointer and used again in the destructor, so the name must outlive the object; a
    // string literal does.
    const char* name_;
    // Empty when the variable was not set at all, which differs from holding an empty string.
    std::optional<std::string> old_;
};

struct OddFolder {
    std::string pictures;  // XDG_PICTURES_DIR
    std::string line;      // what --print-config says of the screenshots folder
};

// A folder name the settings format cannot hold is never written as a line that reads back as
// other settings: the pictures folder, which needs no line, is named in a comment, and a
// settings line that holds it is written only when it reads back as the same folder.
TEST(Settings, AFolderTheFileCannotHoldIsNeverPrintedAsALine) {
    // A newline in a name is printed as a backslash and an n, which keeps the comment on one line.
    // A semicolon after a blank cannot be held, but one inside a word can. For length,
    // "screenshots = " is 14 characters, "/tmp/" 5 and "/frondel" 8: with 171 x's the line has 198
    // and is written, with 172 it has 199 and becomes a comment.
    const std::vector<OddFolder> cases = {
        {"/tmp/a\nfullscreen = yes",
         "# screenshots: the pictures folder, /tmp/a\\nfullscreen = yes/frondel, which a "
         "settings line cannot hold"},
        {"/tmp/a ;b",
         "# screenshots: the pictures folder, /tmp/a ;b/frondel, which a settings line cannot "
         "hold"},
        {"/tmp/a;b", "screenshots = /tmp/a;b/frondel"},
        {"/tmp/" + std::string(172, 'x'), "# screenshots: the pictures folder, /tmp/" +
                                              std::string(172, 'x') +
                                              "/frondel, which a settings line cannot hold"},
        {"/tmp/" + std::string(171, 'x'),
         "screenshots = /tmp/" + std::string(171, 'x') + "/frondel"},
    };
    for (const OddFolder& odd : cases) {
        const Variable pictures("XDG_PICTURES_DIR", odd.pictures);
        // If the path were printed raw, its second line would begin with scale = 9 and the heading
        // would no longer be one comment line.
        const Variable config("XDG_CONFIG_HOME", "/tmp/config\nscale = 9");
        // With no file and no arguments, the folder can only come from the environment.
        const std::string text = settingsText(optionsWithSettings({}, {}));
        EXPECT_NE(text.find("\n" + odd.line + "\n"), std::string::npos) << text;
        EXPECT_TRUE(text.starts_with(
            "# The settings in force; FRONDEL reads them from /tmp/config\\nscale = "
            "9/frondel/frondel.conf\n"))
            << text;
        const SettingsFile again = readSettings(text);
        for (const SettingProblem& problem : again.problems) {
            ADD_FAILURE() << problem.line << ": " << problem.message << "\n" << text;
        }
        // Both variables must still be set here: where the folder was named only in a comment, the
        // second printing has to find it in the environment again.
        EXPECT_EQ(settingsText(optionsWithSettings({}, again)), text);
    }
}

// A folder set by a line written without blanks can be longer than a printed line holds: it is
// refused rather than cut.
TEST(Settings, AChosenFolderTooLongToPrintIsRefused) {
    // The folder has 186 characters. After "screenshots=" the line has 198 and is read; printed
    // with blanks around the equals sign it would have 200.
    const std::string folder = "/" + std::string(185, 'x');
    const SettingsFile settings = readSettings("screenshots=" + folder + "\n");
    // Were the line refused on reading, the folder would not be set and the next check would test
    // nothing.
    ASSERT_TRUE(settings.problems.empty());
    EXPECT_THROW(settingsText(optionsWithSettings({}, settings)), std::runtime_error);
}

}  // namespace
}  // namespace frondel
