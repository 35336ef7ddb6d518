// The fixed picture of play: the three bands and the line, the score line and the return marks.
#include "play/playfield.h"

#include <gtest/gtest.h>

#include "runs/headless_run.h"
#include "support/play_table.h"

namespace frondel {
namespace {

TEST(Playfield, BandsFillWholeRowsWithTheLineAcrossTheGreyBand) {
    testing::GraphicsMachine machine;
    drawPlayfield(machine.display);
    const Screen& screen = machine.display.screen();
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            ASSERT_EQ(screen.at(x, y), bandColour(y)) << x << "," << y;
        }
    }
}

// The picture when the first wave's ticks begin: the start values, the set-up, no tick yet.
TEST(Playfield, FirstWaveStartsWithFiveMarksAndScoreZeroInBlue) {
    Replay input;
    input.addKey(1, ' ');
    HeadlessRun run(input, 1);
    ASSERT_EQ(run.run().reason, EndReason::limit);
    const Screen& screen = run.display.screen();

    EXPECT_TRUE(testing::showsScore(screen, 0));
    EXPECT_EQ(screen.at(9, 3), 1) << "the 0 of the score is blue";
    for (int x = 280; x < screenWidth; ++x) {
        for (int y = 3; y <= 4; ++y) {
            const bool mark = x >= 290 && x <= 298 && x % 2 == 0;
            EXPECT_EQ(screen.at(x, y), mark ? 5 : 0) << x << "," << y;
        }
    }
    for (int x = 280; x < screenWidth; ++x) {
        EXPECT_EQ(screen.at(x, 2), 0) << x;
        EXPECT_EQ(screen.at(x, 5), 0) << x;
    }
    EXPECT_EQ(screen.palette[0], 3) << "the sky shows the first wave's cyan";
    EXPECT_EQ(screen.at(0, 49), 0);
    EXPECT_EQ(screen.at(319, 20), 0);
}

}  // namespace
}  // namespace frondel
