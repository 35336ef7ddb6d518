#include "runner/icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "display/screen.h"

namespace frondel {
namespace {

std::uint32_t at(const WindowIcon& icon, int x, int y) {
    return icon.argb[static_cast<std::size_t>(y) * icon.size + x];
}

// The bomber, 14 x 32, doubled and centred in 64 x 64: it starts at x 18.
TEST(Icon, IsTheBomberAsTheGameBuildsItOnATransparentSquare) {
    const WindowIcon icon = bomberIcon(64);
    ASSERT_EQ(icon.size, 64);
    ASSERT_EQ(icon.argb.size(), 64U * 64U);
    EXPECT_EQ(at(icon, 0, 0), 0U) << "outside the bomber";
    EXPECT_EQ(at(icon, 18, 0), 0U) << "the bomber's transparent top-left";
    EXPECT_EQ(at(icon, 18 + 8, 0), 0xFF55FF55U) << "the hat, light green";
    EXPECT_EQ(at(icon, 18 + 9, 1), 0xFF55FF55U) << "each pixel doubled";
    EXPECT_EQ(at(icon, 18 + 4, 2), 0xFF00AA00U) << "the green of the second row";
}

struct Placement {
    int size;
    int left, top, width, height;  // where the bomber's pixels are
};

class IconSize : public ::testing::TestWithParam<Placement> {};

// At every size the bomber is centred, as large as whole pixels allow (half size below 32), and
// each pixel is either transparent or one of the game's colours, fully opaque: nothing blended.
TEST_P(IconSize, HoldsTheBomberCentredInTheGamesOwnColours) {
    const Placement expected = GetParam();
    const WindowIcon icon = bomberIcon(expected.size);
    ASSERT_EQ(icon.argb.size(), static_cast<std::size_t>(expected.size) * expected.size);
    std::set<std::uint32_t> colours;
    for (int value = 0; value < 64; ++value) {
        const Rgb rgb = displayColour(value);
        colours.insert(0xFF000000U | (std::uint32_t{rgb.red} << 16) |
                       (std::uint32_t{rgb.green} << 8) | rgb.blue);
    }
    int left = expected.size;
    int top = expected.size;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < icon.size; ++y) {
        for (int x = 0; x < icon.size; ++x) {
            const std::uint32_t pixel = at(icon, x, y);
            if (pixel == 0) {
                continue;
            }
            ASSERT_TRUE(colours.contains(pixel)) << std::hex << pixel << " at " << x << "," << y;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_EQ(left, expected.left);
    EXPECT_EQ(top, expected.top);
    EXPECT_EQ(right - left + 1, expected.width);
    EXPECT_EQ(bottom - top + 1, expected.height);
}

// Below 32 pixels the bomber's head and shirt (its top rows, 22 at most: the legs begin below)
// at full size, 14 pixels wide.
INSTANTIATE_TEST_SUITE_P(Sizes, IconSize,
                         ::testing::Values(Placement{16, 1, 0, 14, 16}, Placement{22, 4, 0, 14, 22},
                                           Placement{24, 5, 1, 14, 22}, Placement{32, 9, 0, 14, 32},
                                           Placement{48, 17, 8, 14, 32},
                                           Placement{256, 72, 0, 112, 256}));

// A small icon keeps what makes the bomber: the mask with its two eye holes, the pink face and
// the stripes of the shirt, each pixel the 32-pixel icon's own, none dropped or shrunk.
TEST(Icon, SmallSizesShowTheBombersHeadAndShirtPixelForPixel) {
    const WindowIcon small = bomberIcon(16);
    EXPECT_EQ(at(small, 1, 4), 0xFF0000AAU) << "the mask";
    EXPECT_EQ(at(small, 5, 4), 0U) << "an eye hole";
    EXPECT_EQ(at(small, 7, 4), 0xFF0000AAU) << "the mask between the eyes";
    EXPECT_EQ(at(small, 3, 8), 0xFFFF55FFU) << "the face";
    const WindowIcon bust = bomberIcon(22);
    EXPECT_EQ(at(bust, 4, 16), 0xFFFFFFFFU) << "a white stripe";
    EXPECT_EQ(at(bust, 4, 17), 0xFF0000AAU) << "a blue stripe";
    const WindowIcon whole = bomberIcon(32);
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 14; ++x) {
            ASSERT_EQ(at(bust, 4 + x, y), at(whole, 9 + x, y)) << x << "," << y;
        }
    }
}

// The scalable icon is the 32-pixel one, rectangle for rectangle.
TEST(Icon, SvgDrawsThe32PixelIcon) {
    const std::string svg = bomberSvg();
    EXPECT_NE(svg.find("viewBox='0 0 32 32'"), std::string::npos) << svg;
    WindowIcon drawn{32, std::vector<std::uint32_t>(std::size_t{32} * 32, 0)};
    const std::regex rect(
        R"(<rect x='(\d+)' y='(\d+)' width='(\d+)' height='1' fill='#([0-9A-F]{6})'/>)");
    for (auto match = std::sregex_iterator(svg.begin(), svg.end(), rect);
         match != std::sregex_iterator(); ++match) {
        const int x = std::stoi((*match)[1]);
        const int y = std::stoi((*match)[2]);
        const int width = std::stoi((*match)[3]);
        ASSERT_LE(x + width, 32);
        ASSERT_LT(y, 32);
        for (int i = 0; i < width; ++i) {
            drawn.argb[static_cast<std::size_t>(y) * 32 + x + i] =
                0xFF000000U | static_cast<std::uint32_t>(std::stoul((*match)[4], nullptr, 16));
        }
    }
    EXPECT_EQ(drawn.argb, bomberIcon(32).argb);
}

// The page's icon is the desktop's scalable one: regenerate it with
// build/frondel_make_icon scalable web/icon.svg when the bomber changes.
TEST(Icon, ThePagesIconIsTheScalableOne) {
    std::ifstream file(std::filesystem::path(FRONDEL_SOURCE) / "web" / "icon.svg",
                       std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(page, bomberSvg());
}

}  // namespace
}  // namespace frondel
