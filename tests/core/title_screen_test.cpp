// The title screen on the headless host: the yellow disc with "FRONDEL 3" at the first poll, the
// key that ends it, the cyan screen it leaves, and the seed taken from the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/start_up.h"
#include "runs/headless_run.h"
#include "support/display_machine.h"
#include "support/pixel_checksum.h"

namespace frondel {
namespace {

using testing::cellShows;
using testing::Machine;

// Runs startUp on a machine fed with scripted keys, breaks and clock readings, and checks what it
// draws, when it ends and what it leaves behind. The title picture is gone by the time startUp
// returns, so an observer copies it at the first poll; the state after the title is read from the
// display directly. The Ctrl-Break tests go through HeadlessRun instead, because they need the
// reason the program ended.
constexpr int titleRow = 13;
constexpr int titleColumn = 17;
const std::string title = "FRONDEL 3";

// Text rows and columns count from 1 and a cell is 8 by 8 pixels, so the title covers x 128 to 199
// and y 96 to 103.
bool inTitleCells(int x, int y) {
    return y >= 8 * (titleRow - 1) && y < 8 * titleRow && x >= 8 * (titleColumn - 1) &&
           x < 8 * (titleColumn - 1 + static_cast<int>(title.size()));
}

// What the screen and the cursor hold when the title's first poll begins.
struct FirstPollPicture : RunObserver {
    // Only a reference is kept, so the display must outlive the observer.
    explicit FirstPollPicture(const Display& watched) : display(watched) {}
    void beforePoll(std::int64_t poll, const Screen& screen) override {
        // The screen is copied, not referenced, because startUp goes on to clear it. Later polls
        // must not overwrite the copy.
        if (poll == 1) {
            picture = screen;
            cursor = display.cursor();
        }
    }
    const Display& display;
    Screen picture{};
    TextCursor cursor{};
};

Replay keyAt(std::int64_t poll) {
    Replay input;
    input.addKey(poll, 'x');
    return input;
}

TEST(TitleScreen, ShowsTheTitleInLightBlueOnBlackCellsSetIntoTheDisc) {
    Machine machine(keyAt(1));
    FirstPollPicture first(machine.display);
    // The observer has to be set before startUp, since the first poll happens inside that call.
    machine.display.setObserver(&first);
    startUp(machine.display);
    const Screen& picture = first.picture;
    for (int i = 0; i < static_cast<int>(title.size()); ++i) {
        EXPECT_TRUE(cellShows(picture, {titleRow, titleColumn + i}, title[i], 9));
    }
    // The cursor at the start of the next row shows that the print ended its line.
    EXPECT_EQ(first.cursor.row, titleRow + 1);
    EXPECT_EQ(first.cursor.column, 1);
    EXPECT_EQ(displayColour(picture.palette[0]), (Rgb{0, 0, 0}));
    EXPECT_EQ(displayColour(picture.palette[14]), (Rgb{255, 255, 85}));
    EXPECT_EQ(displayColour(picture.palette[9]), (Rgb{85, 85, 255}));
}

// The circles' points on the axes through (160, 100) are known by hand: radius 160 reaches x 0,
// 159 reaches x 319, 120 reaches y 0 (120 × 5/6 = 100), 119 reaches y 199 (99.17 rounds to 99)
// and 6 reaches y 95. The rest of the disc, holes between the circles included, is pinned by the
// count and the checksum.
TEST(TitleScreen, DiscIsThe797CirclesFromRadius1To200InYellow) {
    Machine machine(keyAt(1));
    FirstPollPicture first(machine.display);
    machine.display.setObserver(&first);
    startUp(machine.display);
    const Screen& picture = first.picture;
    // The last point, y 95, lies just above the title's cells, which begin at y 96. The centre
    // itself is under the title and cannot be tested for yellow.
    for (const auto& [x, y] : {std::pair{0, 100}, {319, 100}, {160, 0}, {160, 199}, {160, 95}}) {
        EXPECT_EQ(picture.at(x, y), 14) << x << "," << y;
    }
    int yellow = 0;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            // The title's cells are left out because the text blacks out the disc there. The
            // checksum below covers the whole picture, title included.
            yellow += !inTitleCells(x, y) && picture.at(x, y) == 14 ? 1 : 0;
        }
    }
    EXPECT_EQ(yellow, 60308);
    EXPECT_EQ(testing::pixelChecksum(picture), 6237813303386135442U);
}

struct KeyCase {
    const char* name;
    std::vector<InputItem> items;
    std::int64_t endingPoll;
    std::string nextPoll;  // what the game's first own poll finds
};

class TitleEnd : public ::testing::TestWithParam<KeyCase> {};

// Each poll counts, with or without a key, so a key at poll 7 makes startUp return with a count of
// 7.
TEST_P(TitleEnd, AnyKeyEndsItAndLeavesAClearCyanScreen) {
    Replay input;
    input.items = GetParam().items;
    Machine machine(input);
    Display& display = machine.display;
    startUp(display);
    EXPECT_EQ(display.pollCount(), GetParam().endingPoll);
    EXPECT_TRUE(testing::litPixels(display.screen()).empty());
    // The screen is cyan without a lit pixel: all pixels hold colour 0, and palette entry 0 is set
    // to 3, which shows as (0, 170, 170).
    EXPECT_EQ(display.screen().palette[0], 3);
    EXPECT_EQ(shownColour(display.screen(), 160, 100), (Rgb{0, 170, 170}));
    EXPECT_EQ(display.foreground(), 0);
    EXPECT_EQ(display.cursor().row, 1);
    EXPECT_EQ(display.cursor().column, 1);
    EXPECT_EQ(display.pollKey(), GetParam().nextPoll);
}

using Kind = InputItem::Kind;

// A key without a character ends the title too. With two keys at one poll the title takes only the
// first, "p", and the "o" stays queued for the game.
INSTANTIATE_TEST_SUITE_P(
    Keys, TitleEnd,
    ::testing::Values(KeyCase{"typedDuringTheDisc", {{1, Kind::key, 'o'}}, 1, ""},
                      KeyCase{"typedLater", {{7, Kind::key, 'i'}}, 7, ""},
                      KeyCase{"withoutACharacter", {{3, Kind::scan, 75}}, 3, ""},
                      KeyCase{"twoAtOnce", {{2, Kind::key, 'p'}, {2, Kind::key, 'o'}}, 2, "o"}),
    [](const auto& info) { return std::string(info.param.name); });

// The break arrives at poll 2 but does not interrupt the wait: polling goes on until the key at
// poll 5 ends it, and only then does the program stop.
TEST(TitleScreen, CtrlBreakDuringTheTitleEndsTheProgramAtTheNextKey) {
    Replay input;
    input.addBreak(2);
    input.addKey(5, 'x');
    HeadlessRun run(input);
    const ProgramEnd end = run.run();
    EXPECT_EQ(end.reason, EndReason::ctrlBreak);
    EXPECT_EQ(run.display.pollCount(), 5);
}

TEST(TitleScreen, CtrlBreakPressedDuringTheDiscEndsTheProgramAtTheTitlesPrint) {
    Replay input;
    input.addBreak(1, 100'000'000);
    HeadlessRun run(input);
    const ProgramEnd end = run.run();
    EXPECT_EQ(end.reason, EndReason::ctrlBreak);
    EXPECT_EQ(run.display.pollCount(), 0);
    const Screen& screen = run.display.screen();
    // (210, 100) is on the disc's horizontal axis, to the right of the title's cells, so it would
    // be yellow whether or not the title had been printed.
    EXPECT_EQ(screen.pixels[Screen::index(210, 100)], 14) << "the disc is drawn";
    EXPECT_EQ(std::ranges::count(screen.pixels, 9), 0) << "the title is not";
}

struct ClockCase {
    std::uint32_t ticks;
    std::uint32_t state;
};

class TitleSeed : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TitleSeed, IsTheClockReadingAsASinglePrecisionPattern) {
    Replay input = keyAt(1);
    input.clock_ticks = GetParam().ticks;
    Machine machine(input);
    startUp(machine.display);
    EXPECT_EQ(machine.display.randomState(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Readings, TitleSeed,
                         ::testing::Values(ClockCase{0, 0}, ClockCase{18, 0x3F7D18C0},
                                           ClockCase{1000, 0x425BB3B4}));

// The two readings are one tick apart, the smallest difference the clock can show. The sequences
// are compared whole, so one differing draw among the five is enough.
TEST(TitleScreen, RunsStartedAtDifferentTimesDrawDifferentSequences) {
    std::vector<double> draws[2];
    for (int run = 0; run < 2; ++run) {
        Replay input = keyAt(1);
        input.clock_ticks = 654321 + run;
        Machine machine(input);
        startUp(machine.display);
        for (int i = 0; i < 5; ++i) {
            draws[run].push_back(machine.display.randomUnit());
        }
    }
    EXPECT_NE(draws[0], draws[1]);
}

}  // namespace
}  // namespace frondel
