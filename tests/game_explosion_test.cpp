// The explosion: the bomber's second picture, 120 yellow circles round the landed bomb, 90 flashes
// and the end of the program.
#include <gtest/gtest.h>

#include "play/bombs.h"
#include "play/playfield.h"
#include "support/play_table.h"

namespace frondel {
namespace {

constexpr double seed = 777;
constexpr float bomberX = 120;
constexpr float bombX = 150.25f;
constexpr float bombY = 149.5f;

// A bomb one update from the ground on the playfield, the bomber standing at bomberX.
struct LandingTable : testing::PlayTable {
    // The playfield comes first because the figures are combined with what is under them. Both are
    // put where the game state says they are, so that erasing them restores the bands.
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

TEST(Explosion, LeavesAltBomberCirclesAndGreenBandsThenEnds) {
    LandingTable table;
    const std::int64_t pollsBefore = table.display.pollCount();
    // The update does not return normally here: the explosion ends the program from inside it, and
    // endOf hands that end back for checking.
    const auto end = testing::endOf([&] { updateFallingBomb(table.display, table.game); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->reason, EndReason::explosion);
    EXPECT_EQ(table.display.pollCount(), pollsBefore) << "no key is read during the explosion";

    // Read after the update, because the circles are centred where the bomb landed, which need not
    // be the bombX and bombY it started from.
    const BombSlot& bomb = table.game.bombs[1];
    testing::GraphicsMachine reference;
    Display& expected = reference.display;
    drawPlayfield(expected);
    expected.putBlock(bomberX, 21, table.game.bomberAltSprite);
    for (int radius = 1; radius <= 120; ++radius) {
        expected.drawCircle(bomb.x, bomb.y, radius, 14);
    }
    // The bands must follow the circles: they paint over every circle pixel in rows 50 to 180,
    // leaving yellow only above and below.
    for (int row = 50; row <= 180; ++row) {
        expected.drawLine(0, row, 319, row, 2);
    }
    EXPECT_EQ(testing::differingPixels(table.display.screen(), expected.screen()), 0);
    // Circles reach below the repainted bands: straight under the centre rows 181 to 199.
    for (int y = 181; y < screenHeight; ++y) {
        EXPECT_EQ(table.display.screen().at(150, y), 14) << y;
    }
}

TEST(Explosion, DrawsTwoColoursPerFlashAndEndsOnTheWavesBackground) {
    LandingTable table;
    testing::endOf([&] { updateFallingBomb(table.display, table.game); });
    testing::GraphicsMachine reference;
    reference.display.seedRandom(seed);
    // Ninety flashes of two colours make 180 draws. The values are dropped; only the state counts,
    // and one draw more or less anywhere in the update would change it.
    for (int draw = 0; draw < 2 * 90; ++draw) {
        reference.display.randomUnit();
    }
    EXPECT_EQ(table.display.randomState(), reference.display.randomState());
    // The flashes change the background, so the last one must be followed by a return to
    // waveColour, set to 5 in the table.
    EXPECT_EQ(table.display.screen().palette[0], 5);
    EXPECT_EQ(table.display.screen().palette[8], 0x38) << "the fixed colours are loaded";
}

}  // namespace
}  // namespace frondel
