// Struck bombs in flight: the parabola, the strikes on the way, the sides and the ground.
#include "play/rebound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "support/play_table.h"

namespace frondel {
namespace {

using testing::PlayTable;

// One rebounding bomb in slot 1, drawn as the striking update left it.
struct FlightTable : PlayTable {
    // Frame 2 goes with bombSpriteB, which the first update must find on the screen to erase it.
    // With returnsLeft 5 and airTime 40, a return shows as 4 left and 20 points.
    FlightTable(float x, float y, float vx, float vy, float catcherX = 1) {
        game.catcherX = catcherX;
        game.slotCount = 1;
        game.currentSlot = 1;
        game.returnsLeft = 5;
        slot() = {.frame = 2,
                  .airTime = 40,
                  .state = BombState::Rebounding,
                  .vy = vy,
                  .vx = vx,
                  .y = y,
                  .x = x};
        display.putBlock(x, y, game.bombSpriteB);
    }

    BombSlot& slot() { return game.bombs[1]; }

    // The bomb's y after each update until it leaves, lands or `limit` updates have run.
    std::vector<float> fly(int limit, std::optional<ProgramEnd>& end) {
        // A landing ends the run inside updateReboundingBomb, before push_back, so the landing
        // update adds no height and its y is found in the slot alone. After the limit or a bomb
        // that leaves by a side, `end` stays empty.
        std::vector<float> heights;
        end = testing::endOf([&] {
            while (static_cast<int>(heights.size()) < limit &&
                   slot().state == BombState::Rebounding) {
                updateReboundingBomb(display, game);
                heights.push_back(slot().y);
            }
        });
        return heights;
    }
};

// Index (counted from 1) of the first update after which `pick` holds.
template <typename Pick>
int firstUpdate(const std::vector<float>& heights, Pick pick) {
    // The result is one more than the index, so a caller reading that height subtracts 1 again. 0
    // means that no update qualifies.
    for (std::size_t i = 0; i < heights.size(); ++i) {
        if (pick(i)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// From x 150 at 0.55 a step the bomb stays between the sides and clear of both windows
// (catcherX 1) for the whole flight.
TEST(Rebound, FromTheTopOfTheBandItPeaksOnUpdate112AndLandsOnUpdate242) {
    // At 0.55 a step, 242 updates end near x 150 + 133.1 = 283.1, short of the side at 300.
    FlightTable table(150, 130, 0.5f, -1);
    std::optional<ProgramEnd> end;
    const std::vector<float> heights = table.fly(1000, end);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->reason, EndReason::explosion);
    ASSERT_EQ(heights.size(), 241u) << "the 242nd update lands";

    const int highest = firstUpdate(heights, [&](std::size_t i) {
        return heights[i] <= *std::min_element(heights.begin(), heights.end());
    });
    EXPECT_EQ(highest, 112);
    EXPECT_NEAR(heights[highest - 1], 73.9, 0.05);
    // The way down mirrors the way up: 112 updates to the top and 112 back to the launch height
    // make 224. The remaining 18 updates go from there to the ground.
    EXPECT_EQ(firstUpdate(heights, [&](std::size_t i) { return i > 0 && heights[i] >= 130; }), 224);
    EXPECT_LE(heights.back(), 150);
    EXPECT_GT(table.slot().y, 150);
}

TEST(Rebound, LaunchedWithMinus0Point8ItRisesFor89Updates) {
    FlightTable table(150, 130, 0.5f, -0.8f);
    std::optional<ProgramEnd> end;
    // The limit of 120 stops the flight after its top but before the ground, so no end is
    // expected.
    const std::vector<float> heights = table.fly(120, end);
    ASSERT_FALSE(end);
    // The test on i keeps heights[i - 1] inside the vector. The time to the top goes with the
    // launch speed: 0.8 × 112 is 89.6, hence 89 rising updates and the 90th no longer rising.
    const int firstNotRising =
        firstUpdate(heights, [&](std::size_t i) { return i > 0 && heights[i] >= heights[i - 1]; });
    EXPECT_EQ(firstNotRising, 90);
}

struct SideCase {
    float x;
    float vx;
    float xAfter;
    bool leaves;
};

TEST(Rebound, MovesSidewaysByElevenTenthsOfItsSpeedAndLeavesOnlyPastTheSides) {
    // The step is 1.1 × vx: 1.5 - 0.55 = 0.95 is past the side and leaves, 1.6 - 0.55 = 1.05
    // stays. The two cases with vx 0 show that 1 and 300 themselves still belong to the field.
    const SideCase cases[] = {
        {1.6f, -0.5f, 1.05f, false},    {1.5f, -0.5f, 0.95f, true},    {1, 0, 1, false},
        {299.4f, 0.5f, 299.95f, false}, {299.5f, 0.5f, 300.05f, true}, {300, 0, 300, false},
        {150, 1.0f, 151.1f, false},
    };
    for (const SideCase& c : cases) {
        FlightTable table(c.x, 100, c.vx, -0.5f);
        updateReboundingBomb(table.display, table.game);
        EXPECT_FLOAT_EQ(table.slot().x, c.xAfter) << "from " << c.x;
        EXPECT_EQ(table.slot().state, c.leaves ? BombState::Idle : BombState::Rebounding)
            << "from " << c.x;
        Screen expected{};
        if (!c.leaves) {
            testing::xorBlock(expected, table.game.bombSpriteA, table.slot().x, table.slot().y);
        }
        // The top 8 rows are left out because a leaving bomb is scored, which changes the score
        // and the marks there.
        EXPECT_EQ(testing::differingPixels(table.display.screen(), expected, 8), 0)
            << "below the status line, from " << c.x;
    }
}

TEST(Rebound, AlternatesItsPictureEveryUpdate) {
    FlightTable table(150, 100, 0.5f, -0.5f);
    // The flight starts on frame 2, so the first update shows frame 1.
    for (const float frame : {1.0f, 2.0f, 1.0f}) {
        updateReboundingBomb(table.display, table.game);
        EXPECT_EQ(table.slot().frame, frame);
        Screen expected{};
        testing::xorBlock(expected, frame == 1 ? table.game.bombSpriteA : table.game.bombSpriteB,
                          table.slot().x, table.slot().y);
        EXPECT_EQ(table.display.screen().pixels, expected.pixels) << "frame " << frame;
    }
}

TEST(Rebound, LeavingBombIsScoredAndLeavesNothingOnTheScreen) {
    FlightTable table(1.2f, 100, -0.5f, -0.5f);
    updateReboundingBomb(table.display, table.game);
    EXPECT_EQ(table.slot().state, BombState::Idle);
    // The score cannot show this: 41 updates would also give 20 points, half being rounded down.
    EXPECT_EQ(table.slot().airTime, 40) << "the leaving update is not counted";
    EXPECT_EQ(table.game.returnsLeft, 4);
    EXPECT_EQ(table.game.score, 20);
    EXPECT_EQ(testing::differingPixels(table.display.screen(), Screen{}, 8), 0)
        << "below the status line";
}

TEST(Rebound, StrikeOnTheUpdateThatLeavesStillReturnsTheBomb) {
    // catcherX 1: the left window reaches down to x -3, so a bomb leaving past x 1 is over it.
    FlightTable table(1.2f, 133, -0.5f, 0.5f, 1);
    updateReboundingBomb(table.display, table.game);
    EXPECT_EQ(table.slot().vy, -0.8f) << "struck";
    EXPECT_EQ(table.slot().state, BombState::Idle);
    EXPECT_EQ(table.game.returnsLeft, 4);
}

TEST(Rebound, BombStillOverACatcherInTheBandIsStruckAgain) {
    // The bomb is rising, yet 137 - 0.5 = 136.5 is still in the band. A strike in flight sets vy
    // to -0.8, where the strike on a falling bomb sets -1.
    FlightTable table(110, 137, 0.5f, -0.5f, 100);
    updateReboundingBomb(table.display, table.game);
    EXPECT_EQ(table.slot().vy, -0.8f);
    EXPECT_EQ(table.slot().state, BombState::Rebounding);
    EXPECT_EQ(table.slot().y, 136.5f) << "the strike does not move it";
    // The sum is made in long double and rounded to float once, as the exact comparison needs;
    // rounding in between can change the last bit.
    EXPECT_EQ(table.slot().x, static_cast<float>(110 + static_cast<long double>(1.1) * 0.5L));
}

}  // namespace
}  // namespace frondel
