// The command line: what each option sets, and the message for each command line refused.
#include "cli/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/files.h"

namespace frondel {
namespace {

// Lets a test write its command line as a braced list, without the program's name in front. The
// views do not own their characters, so these must outlive the call.
Options parse(std::vector<std::string_view> arguments) {
    return parseOptions(arguments);
}

TEST(Options, NoneMeansPlayInTheWindowAndWriteNothing) {
    const Options options = parse({});
    EXPECT_EQ(options.action, Options::Action::play);
    EXPECT_FALSE(options.headless);
    // Each of these is false only while unset, so one check covers them all.
    EXPECT_FALSE(options.recordPath || options.playPath || options.eventsPath ||
                 options.finalScreenshotPath || options.clockTicks || options.maxPolls);
    EXPECT_TRUE(options.screenshots.empty());
    // Keys are live here because nothing is replayed; the tests with --play and --play-last expect
    // the opposite.
    EXPECT_TRUE(options.presentation.liveKeys);
    // The option itself takes only 1 to 16, so 0 can only mean that no scale was given.
    EXPECT_EQ(options.presentation.scale, 0);
    EXPECT_EQ(options.presentation.speed, 1.0);
    EXPECT_EQ(options.presentation.flashing, live::Flashing::full);
    EXPECT_TRUE(options.presentation.hud);
    EXPECT_FALSE(options.presentation.confirmQuit);
}

// Mixes the two ways to give a value, as the next argument and after an equals sign, so that both
// reach the same fields.
TEST(Options, WindowOptionsGoToTheWindow) {
    const Options options =
        parse({"--fullscreen", "--scale", "3", "--speed=2.5", "--filter", "nearest", "--aspect",
               "square", "--flashing", "reduced", "--hud", "off", "--confirm-quit=yes", "--record",
               "game.txt", "--clock", "1573039"});
    EXPECT_TRUE(options.presentation.fullscreen);
    EXPECT_EQ(options.presentation.scale, 3);
    // 2.5 has an exact binary form, so comparing with == is sound here.
    EXPECT_EQ(options.presentation.speed, 2.5);
    EXPECT_EQ(options.presentation.filter, Presentation::Filter::nearest);
    EXPECT_EQ(options.presentation.aspect, Presentation::Aspect::square);
    EXPECT_EQ(options.presentation.flashing, live::Flashing::reduced);
    EXPECT_FALSE(options.presentation.hud);
    EXPECT_TRUE(options.presentation.confirmQuit);
    EXPECT_EQ(options.recordPath, "game.txt");
    // The largest clock accepted; the table of refusals below has 1573040, one more.
    EXPECT_EQ(options.clockTicks, 1573039U);
}

TEST(Options, AHeadlessReplayWithItsOutputs) {
    const Options options = parse({"--headless", "--play", "game.txt", "--screenshot-at", "9",
                                   "b.png", "--screenshot-at", "2", "a.png", "--final-screenshot",
                                   "end.png", "--events", "ev.jsonl", "--max-polls", "0"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.playPath, "game.txt");
    // --screenshot-at may be repeated, unlike --record, and the requests stay in the order of the
    // line: poll 9 before poll 2, not sorted.
    ASSERT_EQ(options.screenshots.size(), 2U);
    EXPECT_EQ(options.screenshots[0].poll, 9);
    EXPECT_EQ(options.screenshots[0].path, "b.png");
    EXPECT_EQ(options.screenshots[1].poll, 2);
    EXPECT_EQ(options.finalScreenshotPath, "end.png");
    EXPECT_EQ(options.eventsPath, "ev.jsonl");
    // A limit of 0 is a set value, not the same as no limit. A test of the number instead of the
    // optional would lose it.
    EXPECT_EQ(options.maxPolls, 0);
    EXPECT_FALSE(options.presentation.liveKeys);
}

// The newest recording is looked for when the run begins, not while the line is read.
TEST(Options, PlayLastWatchesWhereverPlayDoes) {
    // The second line also shows that --play-last alone gives a headless run its input, and that
    // --max-polls goes with it.
    for (const auto& arguments : std::vector<std::vector<std::string_view>>{
             {"--play-last"}, {"--play-last", "--headless", "--max-polls", "9"}}) {
        const Options options = parse(arguments);
        EXPECT_TRUE(options.playLast);
        // Only the flag is set, so whoever runs the replay must look at playLast as well as
        // playPath.
        EXPECT_FALSE(options.playPath);
        EXPECT_FALSE(options.presentation.liveKeys);
    }
}

TEST(Options, HallOfFamePrintsTheTableAsTextOrJson) {
    EXPECT_EQ(parse({"--hall-of-fame"}).action, Options::Action::hallOfFame);
    EXPECT_FALSE(parse({"--hall-of-fame"}).json);
    // --json comes first here and is still accepted, so whether it has its --hall-of-fame can be
    // judged only once the whole line is read.
    const Options json = parse({"--json", "--hall-of-fame"});
    EXPECT_EQ(json.action, Options::Action::hallOfFame);
    EXPECT_TRUE(json.json);
}

TEST(Options, HelpAndVersionWinOverEverythingElse) {
    // The unknown option stands before --help and would be refused by itself. An error found on
    // the way must therefore not be reported until the rest of the line has been searched for help
    // or version.
    EXPECT_EQ(parse({"--bogus", "--help"}).action, Options::Action::help);
    EXPECT_EQ(parse({"-h"}).action, Options::Action::help);
    EXPECT_EQ(parse({"--scale", "2", "-h"}).action, Options::Action::help);
    // --events takes the next argument as its value, so this -h is a file name and asks for no
    // help. The search for help has to know which options take values.
    EXPECT_EQ(*parse({"--headless", "--play", "a.txt", "--events", "-h"}).eventsPath, "-h")
        << "a file may be called -h";
    // A bad value gives way to --version just as an unknown option gives way to --help.
    EXPECT_EQ(parse({"--scale", "x", "--version"}).action, Options::Action::version);
    // A closing -- with nothing after it is accepted. What follows it is a plain argument, so in
    // the table below --version after -- is refused and does not win.
    EXPECT_EQ(parse({"--scale", "2", "--"}).presentation.scale, 2) << "-- ends the options";
}

// The views point at string literals, which live as long as the program, so the table can be kept
// until the tests run.
struct BadCommandLine {
    std::vector<std::string_view> arguments;
    const char* message;
};

class OptionsRefuse : public ::testing::TestWithParam<BadCommandLine> {};

// The whole message is compared, so a change of wording in the parser needs the same change in the
// table.
TEST_P(OptionsRefuse, WithAClearMessage) {
    try {
        parseOptions(GetParam().arguments);
        // FAIL returns from the test, so an accepted line ends here. An exception of another type
        // is not caught below and fails the test too.
        FAIL() << "accepted";
    } catch (const UsageError& error) {
        // what() is a C string: EXPECT_STREQ compares the characters, where EXPECT_EQ would
        // compare two pointers.
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// Ranges are tried just outside their ends: 0 and 17 for a scale of 1 to 16. The clock of twenty
// nines does not fit in 64 bits and must still get the range message. Every comparison with nan is
// false, so a check for too small or too large alone would let it through. A value may start with
// one dash, as -2 does, but --fullscreen after --record is not taken as its file. The --play-last
// rows expect the messages written for --play, since both watch a replay. The last two rows name
// one file twice, once under another spelling.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsRefuse,
    ::testing::Values(
        BadCommandLine{{"--bogus"}, "unknown option '--bogus' (see frondel --help)"},
        BadCommandLine{{"game.txt"}, "unexpected argument 'game.txt'"},
        BadCommandLine{{"--", "game.txt"}, "unexpected argument 'game.txt'"},
        BadCommandLine{{"--", "--version"}, "unexpected argument '--version'"},
        BadCommandLine{{"--scale"}, "--scale needs a whole number"},
        BadCommandLine{{"--scale", "0"}, "--scale needs a whole number from 1 to 16, not '0'"},
        BadCommandLine{{"--scale", "-2"}, "--scale needs a whole number from 1 to 16, not '-2'"},
        BadCommandLine{{"--scale=17"}, "--scale needs a whole number from 1 to 16, not '17'"},
        BadCommandLine{{"--scale="}, "--scale needs a whole number, not ''"},
        BadCommandLine{{"--speed", "fast"}, "--speed needs a number from 0.01 to 100, not 'fast'"},
        BadCommandLine{{"--speed", "0"}, "--speed needs a number from 0.01 to 100, not '0'"},
        BadCommandLine{{"--speed", "nan"}, "--speed needs a number from 0.01 to 100, not 'nan'"},
        BadCommandLine{{"--speed", "1e9"}, "--speed needs a number from 0.01 to 100, not '1e9'"},
        BadCommandLine{{"--filter", "blur"}, "--filter needs sharp or nearest, not 'blur'"},
        BadCommandLine{{"--aspect", "16:9"}, "--aspect needs 4:3 or square, not '16:9'"},
        BadCommandLine{{"--flashing", "off"}, "--flashing needs full or reduced, not 'off'"},
        BadCommandLine{{"--flashing"}, "--flashing needs full or reduced"},
        BadCommandLine{{"--hud", "yes"}, "--hud needs on or off, not 'yes'"},
        BadCommandLine{{"--hud"}, "--hud needs on or off"},
        BadCommandLine{{"--confirm-quit", "on"}, "--confirm-quit needs yes or no, not 'on'"},
        BadCommandLine{{"--headless", "--play", "a.replay", "--hud", "off"},
                       "--hud has no effect with --headless"},
        BadCommandLine{{"--fullscreen=yes"}, "--fullscreen takes no value"},
        BadCommandLine{{"--windowed", "--fullscreen"},
                       "--fullscreen cannot be used with --windowed"},
        BadCommandLine{{"--clock", "1573040"},
                       "--clock needs a whole number from 0 to 1573039, not '1573040'"},
        BadCommandLine{{"--clock", "99999999999999999999"},
                       "--clock needs a whole number from 0 to 1573039, not "
                       "'99999999999999999999'"},
        BadCommandLine{{"--record", "--fullscreen"}, "--record needs a file name"},
        BadCommandLine{{"--record", "a.txt", "--record", "b.txt"}, "--record given twice"},
        BadCommandLine{{"--screenshot-at", "5"}, "--screenshot-at needs a file name"},
        BadCommandLine{{"--screenshot-at", "0", "a.png"},
                       "--screenshot-at needs a whole number from 1 to 1000000000, not '0'"},
        BadCommandLine{{"--headless"},
                       "--headless needs --play FILE or --demo: a headless run is fed from a "
                       "replay or the autoplayer"},
        BadCommandLine{{"--max-polls", "5"}, "--max-polls works only with --headless"},
        BadCommandLine{{"--json"}, "--json works only with --hall-of-fame"},
        BadCommandLine{{"--headless", "--play", "a.txt", "--json"},
                       "--json works only with --hall-of-fame"},
        BadCommandLine{{"--hall-of-fame", "--scale", "2"},
                       "--hall-of-fame cannot be used with --scale: it only prints the table"},
        BadCommandLine{{"--play", "a.txt", "--hall-of-fame"},
                       "--hall-of-fame cannot be used with --play: it only prints the table"},
        BadCommandLine{{"--hall-of-fame=json"}, "--hall-of-fame takes no value"},
        BadCommandLine{{"--hall-of-fame", "--json", "--json"}, "--json given twice"},
        BadCommandLine{{"--play", "a.txt", "--record", "b.txt"},
                       "--record cannot be used with --play: a watched replay is not recorded"},
        BadCommandLine{{"--demo", "--play", "a.txt"},
                       "--demo cannot be used with --play or --record: the autoplayer plays"},
        BadCommandLine{{"--demo", "--record", "a.txt"},
                       "--demo cannot be used with --play or --record: the autoplayer plays"},
        BadCommandLine{{"--demo=yes"}, "--demo takes no value"},
        BadCommandLine{{"--play-last", "--play", "a.txt"},
                       "--play and --play-last name two replays: give one"},
        BadCommandLine{{"--play-last", "--record", "b.txt"},
                       "--record cannot be used with --play: a watched replay is not recorded"},
        BadCommandLine{{"--play-last", "--demo"},
                       "--demo cannot be used with --play or --record: the autoplayer plays"},
        BadCommandLine{{"--play-last", "--clock", "5"},
                       "--clock cannot be used with --play: the replay carries its own clock"},
        BadCommandLine{{"--play-last=x"}, "--play-last takes no value"},
        BadCommandLine{{"--play", "a.txt", "--clock", "5"},
                       "--clock cannot be used with --play: the replay carries its own clock"},
        BadCommandLine{{"--headless", "--play", "a.txt", "--scale", "2"},
                       "--scale has no effect with --headless"},
        BadCommandLine{{"--headless", "--play", "a.txt", "--events", "./a.txt"},
                       "'./a.txt' is named for two files"},
        BadCommandLine{{"--record", "x", "--screenshot-at", "3", "x"},
                       "'x' is named for two files"}));

// A link is no second file: an output through it would replace the file it names. Files are
// told apart by device and inode, which no other spelling of a path (a bind mount) escapes.
TEST(Options, ALinkNamesTheFileItPointsTo) {
    const testing::TempDir directory;
    testing::writeText(directory.file("game.txt"), "frondel-replay 1\nclock 0\n");
    // A relative target is resolved from the directory of the link, not from the working
    // directory, so this points at the game.txt beside it.
    std::filesystem::create_symlink("game.txt", directory.file("link.txt"));
    // A hard link has no target to follow: resolving its path gives hard.txt again. Only the
    // device and inode show that it is game.txt.
    std::filesystem::create_hard_link(directory.file("game.txt"), directory.file("hard.txt"));
    // The target does not exist yet, so there is no inode to compare. The link has to be followed
    // by name to see that writing through it would create to-come.png.
    std::filesystem::create_symlink("to-come.png", directory.file("later.png"));
    std::filesystem::create_directory(directory.file("real"));
    // Here the link is in the middle of the path. Neither real/a.png nor alias/a.png exists, so
    // the two can be matched only through their directory.
    std::filesystem::create_directory_symlink("real", directory.file("alias"));
    // These paths are named variables because the cases below hold string views into them; views
    // of the temporaries that file() may return would dangle.
    const std::string play = directory.file("link.txt");
    const std::string events = directory.file("game.txt");
    const std::string first = directory.file("real/a.png");
    const std::string second = directory.file("alias/a.png");
    const std::string hard = directory.file("hard.txt");
    const std::string toCome = directory.file("to-come.png");
    const std::string later = directory.file("later.png");
    // The four cases are a symbolic link to an existing file, a linked directory, a hard link and
    // a link to a file still to come. In each the message quotes the path that comes later on the
    // line, spelled as it was typed and not as it resolves.
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"--headless", "--play", play, "--events", events},
         "'" + events + "' is named for two files"},
        {{"--headless", "--play", play, "--final-screenshot", first, "--screenshot-at", "9",
          second},
         "'" + second + "' is named for two files"},
        {{"--headless", "--play", play, "--events", hard}, "'" + hard + "' is named for two files"},
        {{"--headless", "--play", play, "--final-screenshot", toCome, "--screenshot-at", "9",
          later},
         "'" + later + "' is named for two files"},
    };
    for (const auto& [arguments, message] : cases) {
        try {
            parseOptions(arguments);
            // ADD_FAILURE does not leave the test, so the remaining cases are still tried.
            ADD_FAILURE() << "accepted " << message;
        } catch (const UsageError& error) {
            // The message is a std::string, so this compares characters and not pointers.
            EXPECT_EQ(error.what(), message);
        }
    }
}

// The manual page and the options' page are written by hand; each option --help names is in them.
TEST(Options, TheManualAndTheOptionsPageNameEveryOptionOfTheHelp) {
    // The regex iterators below point into this string, so it has to be a variable that outlives
    // the loops; iterating over a temporary would leave them dangling.
    const std::string usage = usageText();
    // A letter must follow the two dashes, so a bare -- is not taken for an option. Dashes inside
    // a name belong to it: --max-polls is found whole. The short -h does not match.
    const std::regex optionName("--[a-z][a-z-]*");
    for (const char* page : {"data/frondel.6.in", "docs/options.md"}) {
        std::ifstream file(std::filesystem::path(FRONDEL_SOURCE) / page);
        // The extra parentheses around the first argument keep this from being parsed as the
        // declaration of a function.
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // A page that is missing or cannot be opened also reads as empty, so it is reported here
        // by name and not as a long list of missing options.
        ASSERT_FALSE(text.empty()) << page;
        std::erase(text, '\\');  // the manual page writes "\-\-scale"
        // A default-made iterator marks the end of the matches. An option that the help mentions
        // several times is simply looked up again.
        for (auto found = std::sregex_iterator(usage.begin(), usage.end(), optionName);
             found != std::sregex_iterator(); ++found) {
            EXPECT_NE(text.find(found->str()), std::string::npos) << found->str() << " in " << page;
        }
    }
}

// The names are listed by hand on purpose of the check: the test above takes its names from the
// help, so an option dropped from the help would drop out of that test unnoticed, while this one
// fails. A new option has to be added here as well.
TEST(Options, UsageTextNamesEveryOption) {
    const std::string text = usageText();
    for (const char* option :
         {"--help",         "--version",   "--fullscreen", "--scale",         "--speed",
          "--filter",       "--aspect",    "--flashing",   "--record",        "--play",
          "--play-last",    "--headless",  "--clock",      "--screenshot-at", "--final-screenshot",
          "--events",       "--max-polls", "--demo",       "--windowed",      "--print-config",
          "--hall-of-fame", "--json",      "--hud",        "--confirm-quit"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace frondel
