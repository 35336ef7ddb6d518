// The random generator and the clock: the sequences that follow from a seed, the seed's bit
// pattern, and the clock's ticks in seconds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/display_machine.h"

namespace frondel {
namespace {

using testing::Machine;

// Seeds and tick counts go into a fresh machine, and the tests compare what comes back with tabled
// numbers. A seed leaves a raw 32-bit state, and a draw steps that state and turns the new one
// into a value, so the draws of one case have to run in order on one machine. The clock takes no
// seed: its ticks are put into a Replay before the machine is built from it, and are read back as
// seconds.
struct Draw {
    double value;
    std::uint32_t state;
};

struct SequenceCase {
    double seed;
    std::uint32_t seededState;
    std::vector<Draw> draws;
};

class RandomSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(RandomSequence, FollowsFromTheSeed) {
    Machine machine;
    Display& display = machine.display;
    display.seedRandom(GetParam().seed);
    EXPECT_EQ(display.randomState(), GetParam().seededState);
    for (const Draw& draw : GetParam().draws) {
        EXPECT_DOUBLE_EQ(display.randomUnit(), draw.value);
        EXPECT_EQ(display.randomState(), draw.state);
    }
}

// The states step as state * 08088405h + 1 modulo 2^32, and a value is the new state with its
// lowest bit cleared, divided by 2^32. From seed 0 the first state is 1, so the value is 0; from
// seed 1 it is 3D800001h, so the value is 3D800000h / 2^32 = 0.240234375.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomSequence,
                         ::testing::Values(SequenceCase{0,
                                                        0,
                                                        {{0, 0x00000001},
                                                         {0.031379939522594213, 0x08088406},
                                                         {0.8610484669916332, 0xDC6DAC1F}}},
                                           SequenceCase{1,
                                                        0x3F800000,
                                                        {{0.240234375, 0x3D800001},
                                                         {0.2325518145225942, 0x3B888406}}}));

struct SeedCase {
    double seed;
    std::uint32_t state;
};

class SeedPattern : public ::testing::TestWithParam<SeedCase> {};

TEST_P(SeedPattern, IsTheSinglePrecisionBitPattern) {
    Machine machine;
    machine.display.seedRandom(GetParam().seed);
    EXPECT_EQ(machine.display.randomState(), GetParam().state);
}

// The seed is rounded to single precision before its bits are taken: 86399.94 becomes 86399.9375,
// and 1.0000000001 leaves the same state as 1.
INSTANTIATE_TEST_SUITE_P(Seeds, SeedPattern,
                         ::testing::Values(SeedCase{0, 0}, SeedCase{1, 0x3F800000},
                                           SeedCase{-2, 0xC0000000}, SeedCase{0.1, 0x3DCCCCCD},
                                           SeedCase{86399.94, 0x47A8BFF8},
                                           SeedCase{1.0000000001, 0x3F800000}));

TEST(RandomUnit, StaysBelow1WhenTheStateIsAllOnes) {
    Machine machine;
    machine.display.seedRandom(235595360.0);  // the state 4D60AE66h, which steps to FFFFFFFFh
    const double r = machine.display.randomUnit();
    EXPECT_EQ(machine.display.randomState(), 0xFFFFFFFFU);
    // The largest value is 1 - 2^-31, which a double can hold but single precision would round up
    // to 1.0.
    EXPECT_LT(r, 1.0);
    EXPECT_DOUBLE_EQ(r, 2147483647.0 / 2147483648.0);
}

struct ClockCase {
    std::uint32_t ticks;
    double seconds;
};

class ClockReading : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockReading, CountsTicksOf65536Over1193180Seconds) {
    Replay input;
    input.clock_ticks = GetParam().ticks;
    Machine machine(input);
    EXPECT_DOUBLE_EQ(machine.display.timeOfDay(), GetParam().seconds);
}

// The last case lies just below the 86400 seconds of a day.
INSTANTIATE_TEST_SUITE_P(Ticks, ClockReading,
                         ::testing::Values(ClockCase{0, 0}, ClockCase{1, 0.05492549321979919},
                                           ClockCase{18, 0.9886588779563854},
                                           ClockCase{1573039, 86399.9429289797}));

}  // namespace
}  // namespace frondel
