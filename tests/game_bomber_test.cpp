// The bomber's walk: one pixel a step, headings drawn at random, held at 8 and 292.
#include <gtest/gtest.h>

#include <cmath>

#include "play/bomber.h"
#include "support/play_table.h"

namespace frondel {
namespace {

using testing::PlayTable;

// The used-up-run test needs the first two draws to fall on opposite sides of one half, so another
// seed may trip its precondition.
constexpr double seed = 4323;

// The bomber standing at `x` with the given heading, and a second generator in the same state.
struct WalkTable : PlayTable {
    // Both generators start from one seed, so a test can draw from the reference and know what the
    // game's own generator will give.
    WalkTable(float x, float dir, float run) {
        display.seedRandom(seed);
        reference.display.seedRandom(seed);
        game.bomberX = x;
        game.bomberDir = dir;
        game.bomberRun = run;
        // Blocks go on by exclusive-or, so the figure must already stand where bomberX says;
        // otherwise the step's erase would draw it and leave a stray copy.
        display.putBlock(x, 21, game.bomberSprite);
    }

    Screen bomberOnly() const {
        Screen expected{};
        testing::xorBlock(expected, game.bomberSprite, game.bomberX, 21);
        return expected;
    }

    testing::GraphicsMachine reference;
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
        const std::uint64_t changesBefore = table.display.screen().changes;
        stepBomber(table.display, table.game);
        EXPECT_EQ(table.game.bomberX, c.xAfter) << "from " << c.x;
        EXPECT_EQ(table.game.bomberDir, c.dir) << "from " << c.x;
        EXPECT_EQ(table.game.bomberRun, c.run - 1) << "from " << c.x;
        // Two changes are due even at 8 and 292, where the held bomber goes off and back on in the
        // same place.
        EXPECT_EQ(table.display.screen().changes, changesBefore + 2) << "erased and redrawn";
        EXPECT_EQ(table.display.screen().pixels, table.bomberOnly().pixels) << "from " << c.x;
        EXPECT_EQ(table.display.randomState(), table.reference.display.randomState())
            << "no heading drawn before the run is used up";
    }
}

// Inside a step the direction is drawn first, then the run; at the start of a wave the other way.
TEST(Bomber, UsedUpRunMovesOnTheOldHeadingThenDrawsDirectionAndRun) {
    WalkTable table(100, 1, 0);
    // These draws also advance the reference by two, so the later comparison of states shows that
    // the step drew exactly twice.
    const double r1 = table.reference.display.randomUnit();
    const double r2 = table.reference.display.randomUnit();
    ASSERT_NE(r1 < 0.5, r2 < 0.5) << "the seed must tell the two orders apart";
    stepBomber(table.display, table.game);
    EXPECT_EQ(table.game.bomberX, 101);
    // An r1 of 0.3 gives 3 and heads left; 0.5 gives 5, which is not below 5, and heads right.
    EXPECT_EQ(table.game.bomberDir, 10 * r1 < 5 ? -1 : 1);
    EXPECT_EQ(table.game.bomberRun, 5 + std::floor(60 * r2));
    EXPECT_EQ(table.display.randomState(), table.reference.display.randomState());
    EXPECT_EQ(table.display.screen().pixels, table.bomberOnly().pixels);
}

TEST(Bomber, WaveStartDrawsRunThenDirectionAndLeavesTheBomberAlone) {
    WalkTable table(100, 1, 0);
    const Screen before = table.display.screen();
    const double r1 = table.reference.display.randomUnit();
    const double r2 = table.reference.display.randomUnit();
    startBomberHeading(table.display, table.game);
    // An r1 of 0.25 gives 4 + floor(2.5), a run of 6, where the formula used inside a step would
    // give 20.
    EXPECT_EQ(table.game.bomberRun, 4 + std::floor(10 * r1));
    EXPECT_EQ(table.game.bomberDir, 10 * r2 < 5 ? -1 : 1);
    EXPECT_EQ(table.display.randomState(), table.reference.display.randomState());
    EXPECT_EQ(table.game.bomberX, 100);
    EXPECT_EQ(table.display.screen().changes, before.changes);
}

TEST(Bomber, WalkStaysOnWholePixelsFrom8To292) {
    WalkTable table(8, -1, 0);
    stepBomber(table.display, table.game);
    EXPECT_EQ(table.game.bomberX, 8);
    // A draw below 1 gives a run of at most 5 + 59 = 64, so seventy steps go past at least one
    // further draw.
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
