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

TEST(LivePace, DeadlinesFollowVirtualTimeAtTheSpeed) {
    using namespace std::chrono_literals;
    const live::Pacer::Clock::time_point start{};
    live::Pacer pacer(1.0, start);
    // At speed 1 virtual and real time run alike: 4,000,000 ns fall due 4 ms after the start.
    EXPECT_EQ(pacer.deadline(4'000'000), start + 4ms);

    pacer.faster(8'000'000);
    EXPECT_EQ(pacer.speed(), 2.0);
    EXPECT_EQ(pacer.deadline(8'000'000), start + 8ms) << "a new speed keeps the current deadline";
    // The 4 ms of virtual time since the change take 2 ms at speed 2, so 8 ms becomes 10 ms.
    EXPECT_EQ(pacer.deadline(12'000'000), start + 10ms);

    pacer.forgiveStall(12'000'000, start + 110ms);
    EXPECT_EQ(pacer.deadline(12'000'000), start + 10ms) << "100 ms behind is no stall yet";
    // Now the lag is 490 ms, and the deadline moves up to the present instead of leaving 490 ms to
    // be caught up.
    pacer.forgiveStall(12'000'000, start + 500ms);
    EXPECT_EQ(pacer.deadline(12'000'000), start + 500ms) << "after a stall the lag is let go";

    // Twenty calls are enough to reach the limit, and those past it must leave the speed there.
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

TEST(LivePace, TitleShowsTheSpeed) {
    EXPECT_EQ(live::speedTitle(2), "FRONDEL 3 - speed x2");
    EXPECT_EQ(live::speedTitle(1), "FRONDEL 3 - speed x1");
    EXPECT_EQ(live::speedTitle(0.25), "FRONDEL 3 - speed x1/4");
}

TEST(PcClock, TicksSinceMidnightAreFlooredAndKeptInADay) {
    // With 1,573,040 ticks in a day, one lasts about 54,925.49 µs, so the first falls between
    // 54,925 and 54,926. A time before midnight gives 0, and one past the day's end stays at the
    // last tick, 1573039, instead of wrapping to 0.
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
    EXPECT_LT(live::clockTicksNow(), clockTicksPerDay);
}

}  // namespace
}  // namespace frondel
