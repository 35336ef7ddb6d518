// Circles: the ellipse corrected for the pixel shape, its radii, and points off the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "support/display_machine.h"

namespace frondel {
namespace {

using testing::GraphicsMachine;
using testing::litPixels;
using testing::Point;

// The outline's points relative to its centre.
std::set<Point> outline(double r) {
    // A new machine for each call keeps the points of an earlier circle out of the set. Around
    // this centre an outline fits the screen while its horizontal radius is at most 159 and its
    // vertical one at most 99; a larger one would come back cut.
    GraphicsMachine machine;
    machine.display.drawCircle(160, 100, r, 14);
    std::set<Point> points;
    for (const auto& [x, y] : litPixels(machine.display.screen())) {
        points.insert({x - 160, y - 100});
    }
    return points;
}

// Points on an axis are their own mirror image, and the set merges them. The seven quarter points
// of radius 5 thus give 24 points: four each from the five off the axes, and two each from (0, 4)
// and (5, 0).
std::set<Point> mirroredFourWays(const std::vector<Point>& quarter) {
    std::set<Point> points;
    for (const auto& [x, y] : quarter) {
        points.insert({x, y});
        points.insert({-x, y});
        points.insert({x, -y});
        points.insert({-x, -y});
    }
    return points;
}

TEST(DrawCircle, RadiusOneSetsTheFourNeighboursOfTheCentre) {
    const std::set<Point> neighbours = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    EXPECT_EQ(outline(1), neighbours);
}

TEST(DrawCircle, RadiusFiveTracesItsWorkedQuarter) {
    EXPECT_EQ(outline(5),
              mirroredFourWays({{0, 4}, {1, 4}, {2, 4}, {3, 3}, {4, 2}, {5, 1}, {5, 0}}));
}

struct RadiusCase {
    double r;
    int rx, ry;
};

class CircleRadii : public ::testing::TestWithParam<RadiusCase> {};

// The radii are read back from the drawing as the largest distances from the centre in x and y.
// Those alone would not show that the outline meets the axes, since at radius 5 the point (5, 1)
// reaches as far as (5, 0), so the two axis points are looked up as well.
TEST_P(CircleRadii, ComeFromTheRadiusAndTheAspectRoundedHalvesToEven) {
    const std::set<Point> points = outline(GetParam().r);
    int rx = 0;
    int ry = 0;
    for (const auto& [x, y] : points) {
        rx = std::max(rx, std::abs(x));
        ry = std::max(ry, std::abs(y));
    }
    EXPECT_EQ(rx, GetParam().rx);
    EXPECT_EQ(ry, GetParam().ry);
    EXPECT_TRUE(points.contains({GetParam().rx, 0}));
    EXPECT_TRUE(points.contains({0, GetParam().ry}));
}

INSTANTIATE_TEST_SUITE_P(Radii, CircleRadii,
                         ::testing::Values(RadiusCase{3, 3, 2}, RadiusCase{6, 6, 5},
                                           RadiusCase{10, 10, 8}, RadiusCase{1.25, 1, 1},
                                           RadiusCase{1.5, 2, 1}, RadiusCase{2.5, 2, 2},
                                           RadiusCase{0, 1, 1}, RadiusCase{0.4, 1, 1},
                                           RadiusCase{0.6, 1, 1}, RadiusCase{98.5, 98, 82},
                                           RadiusCase{100, 100, 83}));

TEST(DrawCircle, RadiusZeroDrawsLikeRadiusOne) {
    EXPECT_EQ(outline(0), outline(1));
}

// Two mirrorings per point are enough, because the point mirrored in both axes follows from
// applying them one after the other.
TEST(DrawCircle, EveryOutlineIsSymmetricAboutBothAxes) {
    for (const double r : {2.0, 7.0, 13.0, 40.0, 77.25}) {
        const std::set<Point> points = outline(r);
        for (const auto& [x, y] : points) {
            ASSERT_TRUE(points.contains({-x, y}) && points.contains({x, -y})) << "r " << r;
        }
    }
}

// A circle around a centre on or off the screen sets exactly the points of its outline that lie
// on the screen.
class CircleCentre : public ::testing::TestWithParam<Point> {};

TEST_P(CircleCentre, DrawsOnlyTheOutlinePointsOnTheScreen) {
    const auto [xc, yc] = GetParam();
    std::set<Point> expected;
    // Radius 20 gives radii 20 and 17, so the outline around the middle of the screen is whole.
    // Moved by a whole-number centre it keeps its shape, and what is left on the screen is the
    // expected picture.
    for (const auto& [x, y] : outline(20)) {
        if (xc + x >= 0 && xc + x < screenWidth && yc + y >= 0 && yc + y < screenHeight) {
            expected.insert({xc + x, yc + y});
        }
    }
    GraphicsMachine machine;
    machine.display.drawCircle(xc, yc, 20, 14);
    // Guards the case itself: with no point left on the screen, the comparison below would pass
    // without showing that a cut circle is drawn.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(litPixels(machine.display.screen()), expected);
}

INSTANTIATE_TEST_SUITE_P(OnAndOffTheScreen, CircleCentre,
                         ::testing::Values(Point{-10, 100}, Point{330, 100}, Point{160, -5},
                                           Point{160, 210}, Point{0, 0}, Point{319, 199},
                                           Point{-12, -10}, Point{10, 190}));

// The same circle drawn again over itself changes nothing; drawn again after anything else was
// drawn, over it or elsewhere, it is traced again.
TEST(DrawCircle, DrawnAgainAfterOtherDrawingPaintsItsOutlineAgain) {
    struct Between {
        const char* name;
        void (*draw)(Display&);
    };
    // The point (180, 100) is the rightmost of the outline, and the row crosses it there and at
    // (140, 100). If the second circle were left out just because its arguments match the first
    // one's, colour 2 would stay at those places.
    const std::vector<Between> cases = {
        {"nothing", [](Display&) {}},
        {"a point on it", [](Display& display) { display.plotPoint(180, 100, 2); }},
        {"a row through it", [](Display& display) { display.drawLine(0, 100, 319, 100, 2); }},
        {"the same circle in another colour",
         [](Display& display) { display.drawCircle(160, 100, 20, 2); }},
        {"a circle crossing it", [](Display& display) { display.drawCircle(170, 100, 20, 2); }},
    };
    GraphicsMachine reference;
    reference.display.drawCircle(160, 100, 20, 14);
    for (const Between& between : cases) {
        GraphicsMachine machine;
        machine.display.drawCircle(160, 100, 20, 14);
        between.draw(machine.display);
        machine.display.drawCircle(160, 100, 20, 14);
        // The reference supplies the places to look at, so what the drawing in between left beside
        // the outline does not count.
        for (const auto& [x, y] : litPixels(reference.display.screen())) {
            ASSERT_EQ(machine.display.screen().at(x, y), 14)
                << between.name << " at " << x << ", " << y;
        }
    }
}

// Both circles miss the screen with their whole extent: the first ends at x = -480, and the
// second, with a vertical radius of 167, begins at y = 833.
TEST(DrawCircle, FarOffTheScreenDrawsNothingAndDoesNotFail) {
    GraphicsMachine machine;
    machine.display.drawCircle(-500, 100, 20, 14);
    machine.display.drawCircle(160, 1000, 200, 14);
    EXPECT_TRUE(litPixels(machine.display.screen()).empty());
}

}  // namespace
}  // namespace frondel
