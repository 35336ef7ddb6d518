// Coordinates to pixels, and lines: the rasteriser's pixels, drawn from the left end, and
// clipping to the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "display/pixel.h"
#include "support/display_machine.h"

namespace frondel {
namespace {

using testing::GraphicsMachine;
using testing::litPixels;
using testing::Point;

// Coordinates arrive as fractions and are rounded to whole pixels, with halves going to the even
// neighbour. A line then has its rounded ends cut to the screen edges, a cut end is rounded again,
// and the pixels between the ends are stepped from the left one. The tests compare the complete
// set of lit pixels on a fresh machine, so a stray pixel fails them as much as a missing one.
// Rounding outside the screen leaves no pixel behind, so toPixel is also called directly.
struct RoundingCase {
    double given;
    int pixel;
};

class CoordinateRounding : public ::testing::TestWithParam<RoundingCase> {};

// One plot varies x and the other y, so both axes are shown to round alike. The values have to
// round to 0 to 199, the range that is on the screen in both directions.
TEST_P(CoordinateRounding, GoesToTheNearestPixelWithHalvesToEven) {
    GraphicsMachine machine;
    machine.display.plotPoint(GetParam().given, 50, 1);
    machine.display.plotPoint(50, GetParam().given, 2);
    const std::set<Point> expected = {{GetParam().pixel, 50}, {50, GetParam().pixel}};
    EXPECT_EQ(litPixels(machine.display.screen()), expected);
}

INSTANTIATE_TEST_SUITE_P(Halves, CoordinateRounding,
                         ::testing::Values(RoundingCase{100.5, 100}, RoundingCase{101.5, 102},
                                           RoundingCase{-0.5, 0}, RoundingCase{0.5, 0},
                                           RoundingCase{1.5, 2}, RoundingCase{2.5, 2},
                                           RoundingCase{100.49, 100}, RoundingCase{100.51, 101},
                                           RoundingCase{149.5, 150}, RoundingCase{198.7, 199}));

// Off the screen too, where no pixel shows the rounding: negative halves, the neighbours of a
// half, and the far ends.
TEST(ToPixel, RoundsOffTheScreenAndAtTheFarEndsToo) {
    // Adding 0.5 and rounding down would fail here: 0.49999999999999994 + 0.5 is exactly 1 in
    // double precision, yet the nearest pixel is 0. Results are held within -1000000000 and
    // 1000000000, so 1e12 ends at the upper limit. A NaN has no nearest pixel and goes to the
    // lower limit.
    const std::vector<RoundingCase> cases = {
        {-1.5, -2},
        {-2.5, -2},
        {-0.7, -1},
        {-0.3, 0},
        {0.49999999999999994, 0},
        {-0.49999999999999994, 0},
        {0.5000000000000001, 1},
        {-0.5000000000000001, -1},
        {-1000000.5, -1000000},
        {999999998.5, 999999998},
        {999999999.5, 1000000000},
        {-999999999.5, -1000000000},
        {1e12, 1000000000},
        {-1e12, -1000000000},
        {std::nan(""), -1000000000},
    };
    for (const RoundingCase& rounding : cases) {
        EXPECT_EQ(toPixel(rounding.given), rounding.pixel) << rounding.given;
    }
}

TEST(PlotPoint, OffTheScreenDrawsNothing) {
    GraphicsMachine machine;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {-1, 0}, {0, -1}, {319.5, 0}, {0, 199.5}, {320, 100}, {100, 200}, {-0.6, 5}}) {
        machine.display.plotPoint(x, y, 15);
    }
    EXPECT_TRUE(litPixels(machine.display.screen()).empty());
}

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    std::vector<Point> pixels;
};

// Every line gets a machine of its own, so the two directions of one case cannot cover for each
// other.
std::set<Point> drawn(int x1, int y1, int x2, int y2) {
    GraphicsMachine machine;
    machine.display.drawLine(x1, y1, x2, y2, 12);
    return litPixels(machine.display.screen());
}

class LinePixels : public ::testing::TestWithParam<LineCase> {};

// A tie on the way would be settled differently from the other end, so the result is the same both
// ways only if drawing starts from the same end.
TEST_P(LinePixels, AreTheSameWhicheverEndComesFirst) {
    const LineCase& c = GetParam();
    const std::set<Point> expected(c.pixels.begin(), c.pixels.end());
    EXPECT_EQ(drawn(c.x1, c.y1, c.x2, c.y2), expected);
    EXPECT_EQ(drawn(c.x2, c.y2, c.x1, c.y1), expected);
}

// In "shallow", dx = 5 and dy = 1, so d starts at 2 * 1 - 5 = -3. A step in x alone adds 2, giving
// -1 and then 1 at (2, 0), and the next step goes to (3, 1) and takes 8 off, leaving -7. In
// "clippedLeft" the cut changes the pixels: stepped from (-2, 0) the line would pass (1, 2), but
// from the rounded cut at (0, 2) it passes (1, 3). The line in "passesBesideTheCorner" has x + y =
// -5 throughout, so it never reaches the screen.
INSTANTIATE_TEST_SUITE_P(
    Rasterised, LinePixels,
    ::testing::Values(
        LineCase{"point", 5, 5, 5, 5, {{5, 5}}},
        LineCase{"horizontal", 3, 9, 7, 9, {{3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 9}}},
        LineCase{"vertical", 7, 3, 7, 0, {{7, 0}, {7, 1}, {7, 2}, {7, 3}}},
        LineCase{"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        LineCase{"antidiagonal", 10, 3, 13, 0, {{10, 3}, {11, 2}, {12, 1}, {13, 0}}},
        // A tie (d = 0) steps the minor coordinate at once: the left end decides the pixels.
        LineCase{"shallowTie", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        LineCase{"shallowRising", 0, 4, 4, 2, {{0, 4}, {1, 3}, {2, 3}, {3, 2}, {4, 2}}},
        LineCase{"shallow", 0, 0, 5, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}}},
        LineCase{"steepTie", 0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
        LineCase{"steep", 10, 10, 11, 14, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {11, 14}}},
        LineCase{"steepRising", 10, 14, 11, 10, {{10, 14}, {10, 13}, {11, 12}, {11, 11}, {11, 10}}},
        // Clipped at the left edge to (0, 1.5), which rounds to (0, 2), and drawn from there.
        LineCase{"clippedLeft", -2, 0, 2, 3, {{0, 2}, {1, 3}, {2, 3}}},
        LineCase{"clippedRight",
                 310,
                 0,
                 330,
                 20,
                 {{310, 0},
                  {311, 1},
                  {312, 2},
                  {313, 3},
                  {314, 4},
                  {315, 5},
                  {316, 6},
                  {317, 7},
                  {318, 8},
                  {319, 9}}},
        // Clipped at the top edge to (2.8, 0), which rounds to (3, 0).
        LineCase{"clippedTop", 0, -7, 4, 3, {{3, 0}, {3, 1}, {4, 2}, {4, 3}}},
        LineCase{"clippedBottom",
                 0,
                 190,
                 20,
                 210,
                 {{0, 190},
                  {1, 191},
                  {2, 192},
                  {3, 193},
                  {4, 194},
                  {5, 195},
                  {6, 196},
                  {7, 197},
                  {8, 198},
                  {9, 199}}},
        // Past the left edge the end still lies above the screen, so the top edge clips next.
        LineCase{"clippedInTheCorner", -10, -20, 13, 3, {{10, 0}, {11, 1}, {12, 2}, {13, 3}}},
        LineCase{"passesBesideTheCorner", -10, 5, 5, -10, {}},
        LineCase{"whollyLeft", -5, 0, -1, 100, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The ends at 640 and -50 are cut back to 319 and 0. Comparing whole sets also shows that nothing
// spills into a neighbouring row.
TEST(DrawLine, WholeRowFarPastTheRightEdgeSetsExactlyThatRow) {
    std::set<Point> row100;
    for (int x = 0; x < screenWidth; ++x) {
        row100.insert({x, 100});
    }
    EXPECT_EQ(drawn(0, 100, 640, 100), row100);
    EXPECT_EQ(drawn(-50, 100, 640, 100), row100);
}

TEST(DrawLine, RowBelowTheScreenDrawsNothing) {
    EXPECT_TRUE(drawn(0, 250, 640, 250).empty());
}

// With both ends at the same x, a cut at the top or bottom must leave x as it is. The last line
// runs down the rightmost column, which shows that column 319 and row 199 still belong to the
// screen.
TEST(DrawLine, VerticalLinesKeepExactlyTheirOnScreenPixels) {
    std::set<Point> column5;
    for (int y = 0; y < screenHeight; ++y) {
        column5.insert({5, y});
    }
    EXPECT_EQ(drawn(5, -50, 5, 300), column5);
    EXPECT_EQ(drawn(5, 300, 5, -50), column5);
    const std::set<Point> foot = {{319, 197}, {319, 198}, {319, 199}};
    EXPECT_EQ(drawn(319, 197, 319, 400), foot);
}

// The cut at y = 199 falls on x = 101, so x runs from 101 to 300, which makes 200 pixels. The
// count, the two ends and the constant sum of 300 together fix the whole diagonal.
TEST(DrawLine, LongDiagonalFromBelowTheScreenIsCutAtTheBottomEdge) {
    const std::set<Point> pixels = drawn(0, 300, 300, 0);
    EXPECT_EQ(pixels.size(), 200U);
    EXPECT_TRUE(pixels.contains({101, 199}));
    EXPECT_TRUE(pixels.contains({300, 0}));
    for (const auto& [x, y] : pixels) {
        EXPECT_EQ(x + y, 300);
    }
}

// The ends round to (0, 0) and (2, 0), halves going to even, so the slight slope is gone before a
// pixel is chosen and the line is level.
TEST(DrawLine, RoundsItsEndsBeforeDrawing) {
    const std::set<Point> expected = {{0, 0}, {1, 0}, {2, 0}};
    GraphicsMachine machine;
    machine.display.drawLine(0.5, -0.4, 2.5, 0.3, 1);
    EXPECT_EQ(litPixels(machine.display.screen()), expected);
}

}  // namespace
}  // namespace frondel
