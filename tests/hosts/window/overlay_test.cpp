// The window's messages drawn over a copy of the picture.
#include "hosts/window/overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "display/font.h"

namespace frondel {
namespace {

using window::Label;

// Neighbouring cells and rows differ in colour, so a picture copied with an offset would show.
Screen stripes() {
    Screen game;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            game.pixels[Screen::index(x, y)] = static_cast<std::uint8_t>((x / 8 + y) % 16);
        }
    }
    // Set by hand so that the palette comparison below has an entry to look for.
    game.palette[0] = 3;
    return game;
}

// The pixels labels may change: those inside the box around all their lines.
struct Box {
    // Right and bottom are exclusive.
    int left, top, right, bottom;
    bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Text is 8 pixels a character plus padding. "PAUSED" is 48 wide with 4 on each side, 56 in all,
// so it starts at (320 - 56) / 2 = 132. The other places pad by 2: "SPEED x2" takes 64 + 4 and
// spans 2 to 70.
TEST(WindowOverlay, LabelsChangeOnlyTheirBoxesAndInkComesFromTheFont) {
    const Screen game = stripes();
    struct Case {
        window::Labels labels;
        Box box;
    };
    // Two lines share one box as wide as the longer: "CAPS LOCK" is 72 + 4 = 76 wide and ends at
    // 318. Sixty letters would need 480 pixels, so that label is cut at the screen's edge.
    const std::vector<Case> cases = {
        {{{"PAUSED", Label::Place::centre}}, {132, 92, 188, 108}},
        {{{"SPEED x2", Label::Place::topLeft}}, {2, 2, 70, 14}},
        {{{"REPLAY", Label::Place::topRight}, {"CAPS LOCK", Label::Place::topRight}},
         {242, 2, 318, 26}},
        {{{"Any key starts", Label::Place::bottom}}, {102, 186, 218, 198}},
        {{{std::string(60, 'W'), Label::Place::topLeft}}, {2, 2, 320, 14}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Starts blank, so the checks outside the box also prove that drawLabels() copies the
        // picture.
        Screen out;
        window::drawLabels(game, cases[i].labels, out);
        EXPECT_EQ(out.palette, game.palette);
        int ink = 0;
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                const std::uint8_t shown = out.at(x, y);
                if (!cases[i].box.holds(x, y)) {
                    // Stops at the first wrong pixel; going on could report thousands.
                    ASSERT_EQ(shown, game.at(x, y)) << "case " << i << " at " << x << "," << y;
                    continue;
                }
                // The picture may still show inside the box, for instance beside "REPLAY", which
                // is shorter than the line below it.
                ASSERT_TRUE(shown == window::labelInk || shown == window::labelPaper ||
                            shown == game.at(x, y))
                    << "case " << i << " at " << x << "," << y;
                ink += shown == window::labelInk ? 1 : 0;
            }
        }
        // Without this, a call that drew no text at all would pass every check above.
        EXPECT_GT(ink, 0) << "case " << i;
    }
}

// The bar of a watched replay takes the bottom rows only, white for what is done.
TEST(WindowOverlay, TheProgressBarFillsFromTheLeft) {
    const Screen game = stripes();
    // Values outside 0 to 320 are clamped: -5 gives no white and 999 a full row.
    for (const auto& [done_px, white_px] :
         std::vector<std::pair<int, int>>{{-5, 0}, {0, 0}, {100, 100}, {320, 320}, {999, 320}}) {
        // drawProgress() draws in place, so the picture has to be there first.
        Screen out = game;
        window::drawProgress(done_px, out);
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                const std::uint8_t expected = y < screenHeight - window::progressHeight
                                                  ? game.at(x, y)
                                              : x < white_px ? window::labelInk
                                                             : window::labelPaper;
                ASSERT_EQ(out.at(x, y), expected) << done_px << " at " << x << "," << y;
            }
        }
    }
}

TEST(WindowOverlay, TextIsTheGamesFont) {
    Screen out;
    window::drawLabels(Screen{}, {{"A", Label::Place::topLeft}}, out);
    const Glyph& glyph = fontGlyphs['A'];
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The highest bit of a glyph row is its leftmost pixel.
            const bool ink = (glyph[row] & (0x80U >> column)) != 0;
            // The text starts at 4, which is the box's edge at 2 plus 2 of padding.
            EXPECT_EQ(out.at(4 + column, 4 + row), ink ? window::labelInk : window::labelPaper);
        }
    }
}

}  // namespace
}  // namespace frondel
