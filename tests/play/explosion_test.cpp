// The explosion: the bomber's second picture, 120 yellow circles round the landed bomb, 90 flashes
// and the end of the program.
#include <gtest/gtest.h>

#include "play/bombs.h"
#include "play/playfield.h"
#include "support/pixel_checksum.h"
#include "support/play_table.h"

namespace frondel {
namespace {

constexpr double seed = 777;
constexpr float bomberX = 120;
constexpr float bombX = 150.25f;
constexpr float bombY = 149.5f;

// A bomb one update from the ground on the playfield, the bomber standing at bomberX.
struct LandingTable : testing::PlayTable {
    LandingTable() {
        drawPlayfield(display);
        display.seedRandom(seed);
        game.waveColour = 5;
        game.bomberX = bomberX;
        display.putBlock(bomberX, 21, game.bomberSprite);
        game.slotCount = 1;
        game.currentSlot = 1;
        game.catcherX = 1;
        game.bombs[1] = {.frame = 2,
                         .airTime = 120,
                         .state = BombState::Falling,
                         .vy = 0,
                         .vx = 0.5f,
                         .y = bombY,
                         .x = bombX};
        display.putBlock(bombX, bombY, game.bombSpriteB);
    }
};

// The circles are centred at the pixel (151, 150) that the landed bomb's corner rounds to after
// its last move, (150.75, 150.3), and reach 120 pixels across and 100 up and down (radius
// 120 × 5/6): none lies above row 50 or left of x 31 or right of x 271. Below the bands the
// circles leave 3637 yellow pixels on the magenta, pinned by the checksum of rows 50 to 199.
TEST(Explosion, LeavesAltBomberCirclesAndGreenBandsThenEnds) {
    LandingTable table;
    const std::int64_t pollsBefore = table.display.pollCount();
    const auto end = testing::endOf([&] { updateFallingBomb(table.display, table.game); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->reason, EndReason::explosion);
    EXPECT_EQ(table.display.pollCount(), pollsBefore) << "no key is read during the explosion";
    const Screen& screen = table.display.screen();

    Screen sky{};
    testing::xorBlock(sky, table.game.bomberAltSprite, bomberX, 21);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            ASSERT_EQ(screen.at(x, y), sky.at(x, y))
                << x << "," << y << ": above the bands only the bomber's second picture";
        }
    }
    for (int y = 50; y <= 180; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            ASSERT_EQ(screen.at(x, y), 2) << x << "," << y << ": the last flash paints green";
        }
    }
    for (int y = 181; y < screenHeight; ++y) {
        EXPECT_EQ(screen.at(151, y), 14) << "straight under the centre, " << y;
        EXPECT_EQ(screen.at(30, y), 5) << "left of the circles, " << y;
        EXPECT_EQ(screen.at(272, y), 5) << "right of the circles, " << y;
    }
    int yellow = 0;
    for (int y = 181; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            yellow += screen.at(x, y) == 14 ? 1 : 0;
        }
    }
    EXPECT_EQ(yellow, 3637);
    EXPECT_EQ(testing::pixelChecksum(screen, 50), 17308382785040896412U);
}

// Two draws in each of the 90 flashes: 180 draws from the seed 777 leave the state DFD11AECh
// (179 would leave F5A1C62Fh).
TEST(Explosion, DrawsTwoColoursPerFlashAndEndsOnTheWavesBackground) {
    LandingTable table;
    testing::endOf([&] { updateFallingBomb(table.display, table.game); });
    EXPECT_EQ(table.display.randomState(), 0xDFD11AECu);
    EXPECT_EQ(table.display.screen().palette[0], 5);
    EXPECT_EQ(table.display.screen().palette[8], 0x38) << "the fixed colours are loaded";
}

}  // namespace
}  // namespace frondel
