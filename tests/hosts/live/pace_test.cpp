// The pace and the PC clock that every host a player watches shares.
#include "hosts/live/pace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "display/replay.h"
#include "hosts/live/clock.h"

namespace frondel {
namespace {

// Checks how game time becomes wall-clock deadlines, how the speed steps and is worded, and how
// the time of day becomes timer ticks. The pacer is handed its start and each virtual time in
// nanoseconds, so these tests never sleep and can compare exact time points. Calls on one pacer
// build on each other: a speed change counts from the virtual time passed with it, and later
// deadlines follow from there.
TEST(LivePace, DeadlinesFollowVirtualTimeAtTheSpeed) {
    using namespace std::chrono_literals;
    const live::Pacer::Clock::time_point start{};
    live::Pacer pacer(1.0, start);
    EXPECT_EQ(pacer.deadline(4'000'000), start + 4ms);

    // Two rungs up, 1 to 1.5 to 2, both at virtual time 8 ms, so only what lies beyond runs at x2:
    // 12 ms is due at 8 + 4 / 2 = 10 ms.
    pacer.faster(8'000'000);
    pacer.faster(8'000'000);
    EXPECT_EQ(pacer.speed(), 2.0);
    EXPECT_EQ(pacer.deadline(8'000'000), start + 8ms) << "a new speed keeps the current deadline";
    EXPECT_EQ(pacer.deadline(12'000'000), start + 10ms);

    // The deadline stands at 10 ms, so the lag is 100 ms here and 490 ms in the next call; only
    // the second moves the deadline up to now.
    pacer.forgiveStall(12'000'000, start + 110ms);
    EXPECT_EQ(pacer.deadline(12'000'000), start + 10ms) << "100 ms behind is no stall yet";
    pacer.forgiveStall(12'000'000, start + 500ms);
    EXPECT_EQ(pacer.deadline(12'000'000), start + 500ms) << "after a stall the lag is let go";

    for (int i = 0; i < 20; ++i) {
        pacer.faster(0);
    }
    EXPECT_EQ(pacer.speed(), live::Pacer::fastest);
    for (int i = 0; i < 20; ++i) {
        pacer.slower(0);
    }
    EXPECT_EQ(pacer.speed(), live::Pacer::slowest);
    for (const double speed : {0.01, 100.0}) {
        EXPECT_EQ(live::Pacer(speed, start).speed(), speed) << "every --speed is kept";
    }
}

// Fast-forward multiplies whatever speed stands, and letting go of it leaves that speed as it was.
TEST(LivePace, FastForwardMultipliesTheSpeedWhileHeld) {
    using namespace std::chrono_literals;
    const live::Pacer::Clock::time_point start{};
    live::Pacer pacer(2.0, start);
    // At x2 the first 8 ms of game take 4 ms; the boost makes it 2 * 8 = 16 times, so the 16 ms up
    // to 24 take 1 ms more.
    pacer.setBoost(8, 8'000'000);
    EXPECT_EQ(pacer.deadline(8'000'000), start + 4ms) << "the current deadline stays";
    EXPECT_EQ(pacer.deadline(24'000'000), start + 5ms) << "16 ms of game in 1 ms at x16";
    pacer.faster(24'000'000);
    EXPECT_EQ(pacer.deadline(56'000'000), start + 6ms) << "32 ms of game in 1 ms at x32";
    pacer.setBoost(1, 56'000'000);
    EXPECT_EQ(pacer.speed(), 4.0);
    EXPECT_EQ(pacer.deadline(60'000'000), start + 7ms);
}

// The keys step from any speed, on the ladder or off it (--speed 3), to the rung beside it, and
// the way back always reaches x1.
TEST(LivePace, SpeedKeysStepThroughALadderThatHoldsOne) {
    struct Step {
        double from;
        double slower;
        double faster;
    };
    const std::vector<Step> steps = {
        {1, 0.75, 1.5},   {0.75, 0.5, 1},     {1.5, 1, 2},    {3, 2, 4},
        {0.3, 0.25, 0.5}, {0.01, 0.01, 0.02}, {100, 64, 100}, {70, 64, 100},
    };
    const live::Pacer::Clock::time_point start{};
    for (const Step& step : steps) {
        live::Pacer slower(step.from, start);
        slower.slower(0);
        EXPECT_EQ(slower.speed(), step.slower) << step.from;
        live::Pacer faster(step.from, start);
        faster.faster(0);
        EXPECT_EQ(faster.speed(), step.faster) << step.from;
    }
    live::Pacer pacer(1.0, start);
    // Five rungs must not run into the top: a step lost there would make the way back end below
    // x1.
    for (int i = 0; i < 5; ++i) {
        pacer.faster(0);
    }
    for (int i = 0; i < 5; ++i) {
        pacer.slower(0);
    }
    EXPECT_EQ(pacer.speed(), 1.0) << "as many steps back as forth";
    pacer.slower(0);
    pacer.normal(0);
    EXPECT_EQ(pacer.speed(), 1.0);
}

TEST(LivePace, TheSpeedIsShownAsAFactorOrAFraction) {
    EXPECT_EQ(live::speedTitle(2), "FRONDEL 3 - speed x2");
    EXPECT_EQ(live::speedTitle(1), "FRONDEL 3 - speed x1");
    EXPECT_EQ(live::speedTitle(0.25), "FRONDEL 3 - speed x1/4");
    EXPECT_EQ(live::speedText(0.75), "x0.75");
    EXPECT_EQ(live::speedText(1.5), "x1.5");
    EXPECT_EQ(live::speedText(0.01), "x1/100");
}

// A tick lasts a little over 54,925 us. A time before midnight gives 0, and one half a second past
// 24 hours stays at the day's last tick instead of starting again from 0.
TEST(PcClock, TicksSinceMidnightAreFlooredAndKeptInADay) {
    const std::vector<std::pair<std::int64_t, std::uint32_t>> cases = {
        {-1, 0},
        {0, 0},
        {54'925, 0},
        {54'926, 1},
        {1'000'000, 18},
        {3'600'000'000, 65543},
        {86'399'999'999, 1573039},
        {86'400'500'000, 1573039},
    };
    for (const auto& [since_us, ticks] : cases) {
        EXPECT_EQ(live::clockTicksAt(since_us), ticks) << since_us;
    }
    // The real clock gives a different value at each run, so only its bound can be checked.
    EXPECT_LT(live::clockTicksNow(), clockTicksPerDay);
}

}  // namespace
}  // namespace frondel
