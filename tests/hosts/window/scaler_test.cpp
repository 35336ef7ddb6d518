// The sharp scaler's taps and the rows found changed between frames.
#include "hosts/window/scaler.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "display/screen.h"
#include "hosts/live/host_options.h"
#include "hosts/window/changed_rows.h"

namespace frondel {
namespace {

TEST(WindowScaler, SharpBlendsOnlyWhereTwoPixelsMeet) {
    // 600 enlarged rows to 720: the centre of output row 3 falls 0.42 of the way from enlarged
    // row 2 (source row 0) to enlarged row 3 (source row 1).
    const window::AxisTaps rows = window::axisTaps(200, 600, 720, HostOptions::Filter::sharp);
    ASSERT_EQ(rows.near.size(), 720U);
    EXPECT_EQ(rows.near[0], 0);
    EXPECT_EQ(rows.weight[0], 0);
    EXPECT_EQ(rows.near[3], 0);
    EXPECT_EQ(rows.far[3], 1);
    EXPECT_EQ(rows.weight[3], 107);
    EXPECT_EQ(rows.near[719], 199);
    EXPECT_EQ(rows.weight[719], 0);
    std::vector<int> blendedBelow(200);
    for (std::size_t y = 0; y < rows.near.size(); ++y) {
        EXPECT_EQ(rows.far[y], rows.weight[y] == 0 ? rows.near[y] : rows.near[y] + 1) << y;
        blendedBelow[rows.near[y]] += rows.weight[y] != 0 ? 1 : 0;
    }
    for (std::size_t row = 0; row < blendedBelow.size(); ++row) {
        EXPECT_LE(blendedBelow[row], 2) << "one enlarged pixel is 0.83 output rows, row " << row;
    }

    const window::AxisTaps columns = window::axisTaps(320, 960, 960, HostOptions::Filter::sharp);
    for (std::size_t x = 0; x < columns.near.size(); ++x) {
        EXPECT_EQ(columns.near[x], x / 3) << x;
        EXPECT_EQ(columns.weight[x], 0) << x;
    }
}

TEST(WindowChanges, FindsTheRunsOfChangedRows) {
    window::ShownScreen shown;
    Screen screen;
    using Spans = std::vector<window::RowSpan>;
    EXPECT_EQ(shown.changedRows(screen), (Spans{{0, 199}})) << "the first screen is new";
    EXPECT_EQ(shown.changedRows(screen), Spans{});
    screen.pixels[Screen::index(3, 10)] = 4;
    screen.pixels[Screen::index(300, 11)] = 4;
    screen.pixels[Screen::index(0, 199)] = 2;
    EXPECT_EQ(shown.changedRows(screen), (Spans{{10, 11}, {199, 199}}));
    screen.palette[2] = 9;
    EXPECT_EQ(shown.changedRows(screen), (Spans{{0, 199}}));
    shown.forget();
    EXPECT_EQ(shown.changedRows(screen), (Spans{{0, 199}}));
}

// The display's own screen says which rows changed: only those are compared, and a marked row
// that shows what it showed before is not drawn again. Another screen is compared in full.
TEST(WindowChanges, LooksOnlyAtTheMarkedRowsOfTheDisplaysScreen) {
    window::ShownScreen shown;
    Screen screen;
    using Spans = std::vector<window::RowSpan>;
    EXPECT_EQ(shown.changedRows(screen, true), (Spans{{0, 199}})) << "the first screen is new";
    screen.pixels[Screen::index(5, 20)] = 3;
    screen.pixels[Screen::index(5, 21)] = 3;
    screen.changedRows(20, 21);
    EXPECT_EQ(shown.changedRows(screen, true), (Spans{{20, 21}}));
    screen.changedRows(30, 31);
    EXPECT_EQ(shown.changedRows(screen, true), Spans{}) << "marked, but as shown";
    screen.pixels[Screen::index(5, 40)] = 3;
    EXPECT_EQ(shown.changedRows(screen, true), Spans{}) << "changed, but not marked";
    const Screen other = screen;
    EXPECT_EQ(shown.changedRows(other, true), (Spans{{40, 40}})) << "another screen";
}

}  // namespace
}  // namespace frondel
