#include <gtest/gtest.h>

#include "app/icon.h"

namespace frondel {
namespace {

// The bomber, 14 x 32, doubled and centred in 64 x 64: it starts at x 18.
TEST(Icon, IsTheBomberAsTheGameBuildsItOnATransparentSquare) {
    const WindowIcon icon = bomberIcon(64);
    ASSERT_EQ(icon.size, 64);
    ASSERT_EQ(icon.argb.size(), 64U * 64U);
    const auto at = [&](int x, int y) { return icon.argb[static_cast<std::size_t>(y) * 64 + x]; };
    EXPECT_EQ(at(0, 0), 0U) << "outside the bomber";
    EXPECT_EQ(at(18, 0), 0U) << "the bomber's transparent top-left";
    EXPECT_EQ(at(18 + 8, 0), 0xFF55FF55U) << "the hat, light green";
    EXPECT_EQ(at(18 + 9, 1), 0xFF55FF55U) << "each pixel doubled";
    EXPECT_EQ(at(18 + 4, 2), 0xFF00AA00U) << "the green of the second row";
}

}  // namespace
}  // namespace frondel
