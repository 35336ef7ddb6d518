// The five figures built from their pixel tables: sizes, a few telling pixels, and a clean screen
// afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "support/play_table.h"

namespace frondel {
namespace {

using testing::blockPixel;
using testing::PlayTable;

// One row per figure. The block is named by a pointer to member, so the constant table needs no
// GameState and a test applies it to the one it has built.
struct BlockSize {
    SpriteBlock GameState::*block;
    const char* name;
    int width;
    int height;
};

constexpr BlockSize sizes[] = {
    {&GameState::bomberSprite, "bomber", 14, 32},
    {&GameState::bomberAltSprite, "bomber alt", 14, 32},
    {&GameState::catcherSprite, "catcher", 32, 8},
    {&GameState::bombSpriteA, "bomb A", 14, 13},
    {&GameState::bombSpriteB, "bomb B", 14, 13},
};

TEST(Sprites, BlocksHaveTheCapturedSizesAndEachValueGivesTwoEqualPixels) {
    PlayTable table;
    for (const BlockSize& size : sizes) {
        // The pointer to member picks this row's sprite out of the game's state.
        const SpriteBlock& block = table.game.*size.block;
        EXPECT_EQ(block.width, size.width) << size.name;
        EXPECT_EQ(block.height, size.height) << size.name;
        for (int y = 0; y < block.height; ++y) {
            // The step of 2 follows the pairs: a 14-pixel row is 7 values, the catcher's 32 are
            // 16. Starting at an odd x would compare neighbours from different values.
            for (int x = 0; x + 1 < block.width; x += 2) {
                EXPECT_EQ(blockPixel(block, x, y), blockPixel(block, x + 1, y))
                    << size.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(Sprites, BomberStartsWithItsLightGreenHat) {
    PlayTable table;
    const SpriteBlock& bomber = table.game.bomberSprite;
    EXPECT_EQ(blockPixel(bomber, 0, 0), 0);
    // Six pixels are three values of the table; the blank pixels tested at 0 and 10 show that the
    // hat does not fill the row.
    for (int x = 4; x <= 9; ++x) {
        EXPECT_EQ(blockPixel(bomber, x, 0), 10) << x;
    }
    EXPECT_EQ(blockPixel(bomber, 10, 0), 0);
    // Rows 30 and 31 of the table: the feet.
    EXPECT_EQ(blockPixel(bomber, 0, 30), 15);
    EXPECT_EQ(blockPixel(bomber, 2, 31), 15);
}

// The rows in which two pictures of one figure differ, top row 0.
std::vector<int> rowsThatDiffer(const SpriteBlock& a, const SpriteBlock& b, int width, int height) {
    std::vector<int> rows;
    // Both blocks must be at least width by height, as no size is checked here. Rows come out in
    // rising order, so the result compares directly with a written list.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (blockPixel(a, x, y) != blockPixel(b, x, y)) {
                rows.push_back(y);
                // One differing pixel is enough; without the break a row would be listed once per
                // differing pixel.
                break;
            }
        }
    }
    return rows;
}

TEST(Sprites, BomberPicturesDifferOnlyInRows9_10_20And21) {
    PlayTable table;
    const SpriteBlock& bomber = table.game.bomberSprite;
    const SpriteBlock& alt = table.game.bomberAltSprite;
    EXPECT_EQ(rowsThatDiffer(bomber, alt, 14, 32), (std::vector<int>{9, 10, 20, 21}));
    // The samples also fix which picture is which: here the bomber has a coloured pixel where the
    // alternative is blank. Swapped pictures would pass the symmetric row comparison above.
    EXPECT_EQ(blockPixel(bomber, 4, 9), 13);
    EXPECT_EQ(blockPixel(alt, 4, 9), 0);
    EXPECT_EQ(blockPixel(bomber, 2, 20), 15);
    EXPECT_EQ(blockPixel(alt, 2, 20), 0);
}

TEST(Sprites, CatcherKeepsTwoBlankRowsBelowItsTable) {
    PlayTable table;
    const SpriteBlock& catcher = table.game.catcherSprite;
    // The block is 8 rows high but its figure fills rows 0 to 5, so rows 6 and 7 must come out as
    // colour 0 and change nothing when put by exclusive-or.
    for (int y = 6; y <= 7; ++y) {
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(blockPixel(catcher, x, y), 0) << x << "," << y;
        }
    }
    EXPECT_EQ(blockPixel(catcher, 0, 0), 0);
    EXPECT_EQ(blockPixel(catcher, 2, 0), 12);
    EXPECT_EQ(blockPixel(catcher, 0, 4), 14);
    EXPECT_EQ(blockPixel(catcher, 2, 4), 8);
}

TEST(Sprites, BombPicturesDifferOnlyInTheirFuse) {
    PlayTable table;
    const SpriteBlock& a = table.game.bombSpriteA;
    const SpriteBlock& b = table.game.bombSpriteB;
    EXPECT_EQ(rowsThatDiffer(a, b, 14, 13), (std::vector<int>{0, 1, 2}));
    // The two fuse samples tell A from B. The body sample is read from A alone, since row 8 is
    // outside the differing rows and so the same in B.
    EXPECT_EQ(blockPixel(a, 6, 0), 13);
    EXPECT_EQ(blockPixel(b, 4, 0), 12);
    EXPECT_EQ(blockPixel(a, 2, 8), 3);
}

TEST(Sprites, ScreenIsBlankOnceTheyAreBuilt) {
    PlayTable table;
    // Other tests compare the whole screen with one that starts blank, so pixels left over from
    // building the sprites would make them fail.
    EXPECT_TRUE(testing::litPixels(table.display.screen()).empty());
}

}  // namespace
}  // namespace frondel
