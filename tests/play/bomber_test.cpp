// The bomber's walk: one pixel a step, headings drawn at random, held at 8 and 292.
#include "play/bomber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "support/play_table.h"

namespace frondel {
namespace {

using testing::PlayTable;

// The generator seeded with 4323 gives 0.76568 and then 0.39834, and its state after those two
// draws is 65F9DC06h: one value of each half, so that which draw decides the direction shows.
constexpr double seed = 4323;
constexpr std::uint32_t stateAfterTwoDraws = 0x65F9DC06;

// The bomber standing at `x` with the given heading.
struct WalkTable : PlayTable {
    WalkTable(float x, float dir, float run) {
        display.seedRandom(seed);
        game.bomberX = x;
        game.bomberDir = dir;
        game.bomberRun = run;
        display.putBlock(x, 21, game.bomberSprite);
    }

    Screen bomberOnly() const {
        Screen expected{};
        testing::xorBlock(expected, game.bomberSprite, game.bomberX, 21);
        return expected;
    }
};

struct StepCase {
    float x;
    float dir;
    float run;
    float xAfter;
};

TEST(Bomber, StepsOnePixelAndIsHeldAtTheLimitsWithoutTurning) {
    const StepCase cases[] = {
        {100, 1, 5, 101}, {100, -1, 5, 99}, {8, -1, 3, 8}, {292, 1, 3, 292}, {9, -1, 3, 8},
    };
    for (const StepCase& c : cases) {
        WalkTable table(c.x, c.dir, c.run);
        const std::uint32_t stateBefore = table.display.randomState();
        const std::uint64_t changesBefore = table.display.screen().changes;
        stepBomber(table.display, table.game);
        EXPECT_EQ(table.game.bomberX, c.xAfter) << "from " << c.x;
        EXPECT_EQ(table.game.bomberDir, c.dir) << "from " << c.x;
        EXPECT_EQ(table.game.bomberRun, c.run - 1) << "from " << c.x;
        EXPECT_EQ(table.display.screen().changes, changesBefore + 2) << "erased and redrawn";
        EXPECT_EQ(table.display.screen().pixels, table.bomberOnly().pixels) << "from " << c.x;
        EXPECT_EQ(table.display.randomState(), stateBefore)
            << "no heading drawn before the run is used up";
    }
}

// Inside a step the direction is drawn first, then the run; at the start of a wave the other way.
// With the seed's draws 0.76568 and 0.39834: direction +1 (0.76568 is not below a half), then a
// run of 5 + floor(60 × 0.39834) = 28; drawn the other way round it would be -1 and 50.
TEST(Bomber, UsedUpRunMovesOnTheOldHeadingThenDrawsDirectionAndRun) {
    WalkTable table(100, -1, 0);
    stepBomber(table.display, table.game);
    EXPECT_EQ(table.game.bomberX, 99);
    EXPECT_EQ(table.game.bomberDir, 1);
    EXPECT_EQ(table.game.bomberRun, 28);
    EXPECT_EQ(table.display.randomState(), stateAfterTwoDraws);
    EXPECT_EQ(table.display.screen().pixels, table.bomberOnly().pixels);
}

// The same draws at a wave start: a run of 4 + floor(10 × 0.76568) = 11, then direction -1.
TEST(Bomber, WaveStartDrawsRunThenDirectionAndLeavesTheBomberAlone) {
    WalkTable table(100, 1, 0);
    const Screen before = table.display.screen();
    startBomberHeading(table.display, table.game);
    EXPECT_EQ(table.game.bomberRun, 11);
    EXPECT_EQ(table.game.bomberDir, -1);
    EXPECT_EQ(table.display.randomState(), stateAfterTwoDraws);
    EXPECT_EQ(table.game.bomberX, 100);
    EXPECT_EQ(table.display.screen().changes, before.changes);
}

TEST(Bomber, WalkStaysOnWholePixelsFrom8To292) {
    WalkTable table(8, -1, 0);
    stepBomber(table.display, table.game);
    EXPECT_EQ(table.game.bomberX, 8);
    for (int step = 0; step < 70; ++step) {
        stepBomber(table.display, table.game);
        ASSERT_GE(table.game.bomberX, 8);
        ASSERT_LE(table.game.bomberX, 292);
        ASSERT_EQ(table.game.bomberX, std::floor(table.game.bomberX));
    }
    EXPECT_EQ(table.display.screen().pixels, table.bomberOnly().pixels);
}

}  // namespace
}  // namespace frondel
