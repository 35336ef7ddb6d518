// Sprite blocks: captured rectangles, the room they need, and puts by exclusive-or that are drawn
// whole or not at all.
#include <gtest/gtest.h>

#include "support/display_machine.h"

namespace frondel {
namespace {

using testing::endOf;
using testing::GraphicsMachine;
using testing::litPixels;

// Captures rectangles into blocks, puts them back and compares the screen pixel by pixel with
// values worked out in the test. A block states its room in storage_bytes before the capture,
// which fills in the size and the pixels. Calls that must fail run inside endOf, which hands back
// how the program ended, or nothing if the call completed.
constexpr int ampleStorage = 2052;

SpriteBlock reserved(int bytes) {
    SpriteBlock block;
    block.storage_bytes = bytes;
    return block;
}

// A picture in which neighbouring pixels differ: colours 0 to 15 along every row and column.
void drawPattern(Display& display) {
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            // A step to the right changes the colour by 1 and a step down by 3, modulo 16, so a
            // copy that is shifted by one pixel or has its rows mixed up cannot match.
            display.plotPoint(x, y, (x + 3 * y) % 16);
        }
    }
}

// The corners are inclusive: x from 1 to 14 gives a width of 14. The room is ample for the small
// blocks used here; the exact need is tested separately.
SpriteBlock captured(Display& display, double x1, double y1, double x2, double y2) {
    SpriteBlock block = reserved(ampleStorage);
    display.captureBlock(x1, y1, x2, y2, block);
    return block;
}

void expectCode5(const std::optional<ProgramEnd>& end) {
    // A failed ASSERT leaves only this helper, which is enough to keep the lines below from
    // reading an empty optional. The calling test goes on.
    ASSERT_TRUE(end);
    EXPECT_EQ(end->reason, EndReason::error);
    EXPECT_EQ(end->errorCode, 5);
}

TEST(CaptureBlock, CopiesTheRectangleWithCornersInEitherOrder) {
    GraphicsMachine machine;
    Display& display = machine.display;
    drawPattern(display);
    const auto before = display.screen().pixels;
    const SpriteBlock block = captured(display, 1, 1, 14, 32);
    // Capturing only reads: the screen has to be the same afterwards.
    EXPECT_EQ(display.screen().pixels, before);
    ASSERT_EQ(block.width, 14);
    ASSERT_EQ(block.height, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 14; ++x) {
            ASSERT_EQ(block.pixels[y * 14 + x], display.screen().at(1 + x, 1 + y));
        }
    }
    // The other three ways to name the same two opposite corners must give the same block, neither
    // mirrored nor empty.
    for (const auto& [x1, y1, x2, y2] :
         {std::array{14, 32, 1, 1}, {14, 1, 1, 32}, {1, 32, 14, 1}}) {
        const SpriteBlock same = captured(display, x1, y1, x2, y2);
        EXPECT_EQ(same.width, 14);
        EXPECT_EQ(same.height, 32);
        EXPECT_EQ(same.pixels, block.pixels);
    }
}

struct StorageCase {
    int width, height;
    int bytesNeeded;
};

class BlockStorage : public ::testing::TestWithParam<StorageCase> {};

// The need is 4 bytes plus, for each row, 4 bytes per started group of 8 pixels. For 14 by 32 that
// is 4 + 32 * 8 = 260. A width of 8 takes 4 bytes a row and a width of 9 takes 8, hence 12 and 20
// bytes for two rows.
TEST_P(BlockStorage, ExactlyEnoughPassesAndOneByteLessStopsWithCode5) {
    const StorageCase& c = GetParam();
    GraphicsMachine machine;
    SpriteBlock exact = reserved(c.bytesNeeded);
    EXPECT_FALSE(
        endOf([&] { machine.display.captureBlock(0, 0, c.width - 1, c.height - 1, exact); }));
    EXPECT_EQ(exact.width, c.width);
    EXPECT_EQ(exact.height, c.height);
    SpriteBlock tight = reserved(c.bytesNeeded - 1);
    expectCode5(
        endOf([&] { machine.display.captureBlock(0, 0, c.width - 1, c.height - 1, tight); }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockStorage,
                         ::testing::Values(StorageCase{14, 32, 260}, StorageCase{32, 8, 132},
                                           StorageCase{14, 13, 108}, StorageCase{1, 1, 8},
                                           StorageCase{8, 2, 12}, StorageCase{9, 2, 20},
                                           StorageCase{320, 200, 32004}));

// Corners are rounded before they are checked: -0.6 becomes -1, and 319.5 goes to the even 320, so
// both are off the screen.
TEST(CaptureBlock, CornerOffTheScreenStopsWithCode5) {
    for (const auto& [x1, y1, x2, y2] : {std::array{-1.0, 0.0, 5.0, 5.0},
                                         {0.0, 0.0, 320.0, 5.0},
                                         {0.0, 0.0, 5.0, 200.0},
                                         {0.0, -1.0, 5.0, 5.0},
                                         {-0.6, 0.0, 5.0, 5.0},
                                         {0.0, 0.0, 319.5, 5.0}}) {
        GraphicsMachine machine;
        SpriteBlock block = reserved(ampleStorage);
        expectCode5(endOf([&, x1 = x1, y1 = y1, x2 = x2, y2 = y2] {
            machine.display.captureBlock(x1, y1, x2, y2, block);
        }));
        // The refused capture leaves the block without a size.
        EXPECT_EQ(block.width, 0);
    }
}

TEST(CaptureBlock, HalfPixelCornersRoundToEven) {
    GraphicsMachine machine;
    // Halves go to the even neighbour: x from -0.5 to 2.5 becomes 0 to 2, three pixels, and y from
    // 0.5 to 3.5 becomes 0 to 4, five pixels. Rounding halves upwards would give a height of 4.
    const SpriteBlock block = captured(machine.display, -0.5, 0.5, 2.5, 3.5);
    EXPECT_EQ(block.width, 3);
    EXPECT_EQ(block.height, 5);
}

// A block owns its pixels and does not refer to the screen. After the clear the put lands on
// colour 0, so the exclusive-or shows the captured colours unchanged.
TEST(CaptureBlock, KeepsItsPixelsWhenTheScreenIsCleared) {
    GraphicsMachine machine;
    Display& display = machine.display;
    drawPattern(display);
    const SpriteBlock block = captured(display, 100, 50, 131, 57);
    const SpriteBlock copy = block;
    display.clearScreen();
    EXPECT_EQ(block.pixels, copy.pixels);
    display.putBlock(100, 50, block);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(display.screen().at(100 + x, 50 + y), (100 + x + 3 * (50 + y)) % 16);
        }
    }
}

TEST(PutBlock, CombinesByExclusiveOrAndASecondPutRestores) {
    GraphicsMachine machine;
    Display& display = machine.display;
    drawPattern(display);
    const SpriteBlock block = captured(display, 0, 0, 13, 12);
    // The screen under the put: a band of colour 2 across sky of colour 0.
    display.clearScreen();
    // Row 104 runs through the put's rows 98 to 110, so the block meets both colour 0 and colour
    // 2.
    display.drawLine(0, 104, 319, 104, 2);
    const Screen before = display.screen();
    display.putBlock(200, 98, block);
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const bool covered = x >= 200 && x < 214 && y >= 98 && y < 111;
            const int expected = covered ? before.at(x, y) ^ block.pixels[(y - 98) * 14 + (x - 200)]
                                         : before.at(x, y);
            ASSERT_EQ(display.screen().at(x, y), expected) << x << "," << y;
        }
    }
    // Exclusive-or with the same value twice gives back the first value, so a second put at the
    // same place erases a sprite and restores what was under it.
    display.putBlock(200, 98, block);
    EXPECT_EQ(display.screen().pixels, before.pixels);
}

// Rows are put a word at a time, with a last word that overlaps when the width is not a multiple
// of eight: every width changes its own pixels once and no others, at the screen's last pixel too.
TEST(PutBlock, EveryWidthChangesOnlyItsOwnPixels) {
    struct Place {
        int x, y;
    };
    // The widths lie on and around the multiples of eight, and some are narrower than a single
    // word.
    for (const int width : {1, 2, 5, 7, 8, 9, 13, 14, 15, 16, 17, 24, 31, 32, 33}) {
        // The second place ends exactly at the corner: the block is three rows high, so it reaches
        // x 319 and y 199. A write beyond its width would leave the row or the screen there.
        for (const Place place : {Place{101, 37}, Place{320 - width, 197}}) {
            GraphicsMachine machine;
            Display& display = machine.display;
            drawPattern(display);
            const SpriteBlock block = captured(display, 3, 5, 3 + width - 1, 7);
            const Screen before = display.screen();
            display.putBlock(place.x, place.y, block);
            for (int y = 0; y < screenHeight; ++y) {
                for (int x = 0; x < screenWidth; ++x) {
                    const bool covered =
                        x >= place.x && x < place.x + width && y >= place.y && y < place.y + 3;
                    // The block's pixel is the pattern's colour at (x - place.x + 3, y - place.y +
                    // 5).
                    const int put = (x - place.x + 3 + 3 * (y - place.y + 5)) % 16;
                    const int expected = covered ? before.at(x, y) ^ put : before.at(x, y);
                    ASSERT_EQ(display.screen().at(x, y), expected)
                        << "width " << width << " at " << place.x << ": " << x << "," << y;
                }
            }
        }
    }
}

// 15 is 1111 in binary and 2 is 0010, so the put clears the one shared bit and leaves 1101, which
// is 13.
TEST(PutBlock, Colour15OverTheColour2BandShowsColour13) {
    GraphicsMachine machine;
    Display& display = machine.display;
    display.plotPoint(0, 0, 15);
    const SpriteBlock dot = captured(display, 0, 0, 0, 0);
    display.drawLine(0, 150, 319, 150, 2);
    display.putBlock(40, 150, dot);
    EXPECT_EQ(display.screen().at(40, 150), 13);
}

TEST(PutBlock, AllColour0BlockChangesNothing) {
    GraphicsMachine machine;
    Display& display = machine.display;
    // The block is taken from the fresh screen, before the pattern is drawn, so it holds nothing
    // but colour 0, which exclusive-or leaves without effect.
    const SpriteBlock empty = captured(display, 0, 0, 31, 7);
    drawPattern(display);
    const auto before = display.screen().pixels;
    display.putBlock(17, 33, empty);
    EXPECT_EQ(display.screen().pixels, before);
}

struct PutCase {
    double x, y;
    bool fits;
};

class BombPut : public ::testing::TestWithParam<PutCase> {};

TEST_P(BombPut, FitsWholeOrStopsWithCode5DrawingNothing) {
    GraphicsMachine machine;
    Display& display = machine.display;
    // Only the top row of the block is lit, 14 pixels of colour 15. On the cleared screen a
    // complete put therefore lights exactly 14 pixels.
    display.drawLine(0, 0, 13, 0, 15);
    const SpriteBlock bomb = captured(display, 0, 0, 13, 12);
    // Without this clear the line drawn for the capture would be counted along with the put.
    display.clearScreen();
    const auto end = endOf([&] { display.putBlock(GetParam().x, GetParam().y, bomb); });
    if (GetParam().fits) {
        EXPECT_FALSE(end);
        EXPECT_EQ(litPixels(display.screen()).size(), 14U);
    } else {
        expectCode5(end);
        // Only the error line, on text row 2, is painted.
        for (const auto& [x, y] : litPixels(display.screen())) {
            EXPECT_TRUE(y >= 8 && y < 16) << x << "," << y;
        }
    }
}

// The block is 14 by 13, so 306 and 187 are the last places that fit: 306 + 14 = 320 and 187 + 13
// = 200. Positions round to even first: 305.5 and 306.5 both become 306 and 186.5 becomes 186, but
// 306.6 becomes 307 and is refused.
INSTANTIATE_TEST_SUITE_P(Positions, BombPut,
                         ::testing::Values(PutCase{306, 187, true}, PutCase{305.5, 187, true},
                                           PutCase{306.5, 186.5, true}, PutCase{0, 0, true},
                                           PutCase{307, 187, false}, PutCase{306, 188, false},
                                           PutCase{-1, 40, false}, PutCase{250, -1, false},
                                           PutCase{306.6, 187, false}, PutCase{320, 0, false}));

}  // namespace
}  // namespace frondel
