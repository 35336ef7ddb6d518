// The settings file: what a bad line is told, and how the command line stands over the file.
#include "cli/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frondel {
namespace {

struct BadLines {
    std::string text;
    std::vector<std::pair<int, std::string>> problems;
};

TEST(Settings, EachBadLineIsToldWithItsLineAndTheRestIsTaken) {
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
        {"fullscreen = maybe\n", {{1, "fullscreen needs yes or no, not 'maybe'"}}},
        {"title_hint = perhaps\n", {{1, "title_hint needs yes or no, not 'perhaps'"}}},
        {"keys = loose\n", {{1, "keys needs arrows or exact, not 'loose'"}}},
        {"screenshots = Pictures\n",
         {{1, "screenshots needs a folder's absolute path, not 'Pictures'"}}},
        {"\r\nscale = 2\r\nspeed = x\r\n", {{3, "speed needs a number from 0.01 to 100, not 'x'"}}},
        {"[open\n", {{1, "not a setting (expected name = value)"}}},
        {"speed = 2", {}},
        {"\xEF\xBB\xBF# written by an editor that marks its files\nscale = 2\n", {}},
        {"scale = 2\n# " + std::string(300, 'x') + "\nwhat\n",
         {{2, "longer than 199 characters"}, {3, "not a setting: 'what' (expected name = value)"}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SettingsFile settings = readSettings(cases[i].text);
        std::vector<std::pair<int, std::string>> problems;
        for (const SettingProblem& problem : settings.problems) {
            problems.emplace_back(problem.line, problem.message);
        }
        EXPECT_EQ(problems, cases[i].problems) << "case " << i << ": " << cases[i].text;
    }
}

Options withSettings(const std::string& text, std::vector<std::string_view> arguments) {
    return optionsWithSettings(arguments, readSettings(text));
}

TEST(Settings, TheCommandLineOverridesTheFileAndABadLineKeepsItsDefault) {
    const std::string file =
        "scale = 2\nspeed = 4\nfullscreen = yes\nfilter = nearest\nkeys = exact\n"
        "pause_on_focus_loss = no\naspect = round\ntitle_hint = off\nrecord_games = no\n"
        "screenshots = /tmp/shots\nscreenshot_4_3 = yes\n";
    const Options fromFile = withSettings(file, {});
    EXPECT_EQ(fromFile.window.scale, 2);
    EXPECT_EQ(fromFile.window.speed, 4);
    EXPECT_TRUE(fromFile.window.fullscreen);
    EXPECT_EQ(fromFile.window.filter, WindowOptions::Filter::nearest);
    EXPECT_EQ(fromFile.window.aspect, WindowOptions::Aspect::fourThree) << "the bad line's default";
    EXPECT_FALSE(fromFile.window.steeringArrows);
    EXPECT_FALSE(fromFile.window.pauseWhenAway);
    EXPECT_FALSE(fromFile.window.titleHint);
    EXPECT_FALSE(fromFile.recordGames);
    EXPECT_EQ(fromFile.screenshotFolder, "/tmp/shots");
    EXPECT_TRUE(fromFile.screenshotsAt4To3);

    const Options overridden = withSettings(file, {"--scale", "3", "--speed=0.5", "--windowed"});
    EXPECT_EQ(overridden.window.scale, 3);
    EXPECT_EQ(overridden.window.speed, 0.5);
    EXPECT_FALSE(overridden.window.fullscreen);

    const Options headless = withSettings(file, {"--headless", "--play", "game.txt"});
    EXPECT_EQ(headless.window.scale, 0) << "a headless run has no window to set";

    EXPECT_THROW(withSettings(file, {"--scale", "99"}), UsageError);
}

TEST(Settings, PrintedSettingsReadBackAsTheSame) {
    const Options options = withSettings(
        "scale = 5\nspeed = 0.75\nkeys = exact\naspect = square\n"
        "screenshots = /srv/pictures\n",
        {"--filter", "nearest"});
    const std::string text = settingsText(options);
    const SettingsFile again = readSettings(text);
    EXPECT_TRUE(again.problems.empty()) << text;
    EXPECT_EQ(settingsText(optionsWithSettings({}, again)), text);
}

}  // namespace
}  // namespace frondel
