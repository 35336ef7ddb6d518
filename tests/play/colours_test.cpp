// The random colour at the edges of its fifteen steps: the draws whose fifteenfold lies just below
// and just at a whole number.
#include "play/colours.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "support/display_machine.h"

namespace frondel {
namespace {

struct ColourCase {
    std::uint32_t seedPattern;  // a seed's bit pattern, which steps to the state 2k of the draw
    std::uint32_t draw;         // k: the draw is k / 2^31
    int colour;
};

class RandomColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(RandomColour, IsOnePlusTheFloorOfFifteenDraws) {
    testing::Machine machine;
    machine.display.seedRandom(std::bit_cast<float>(GetParam().seedPattern));
    EXPECT_EQ(randomColour(machine.display), GetParam().colour);
    EXPECT_EQ(machine.display.randomState() >> 1, GetParam().draw);
}

// 2^31 / 15 = 143,165,576.53 and 9 * 2^31 / 15 = 1,288,490,188.8.
INSTANTIATE_TEST_SUITE_P(Edges, RandomColour,
                         ::testing::Values(ColourCase{0x26B05733, 0, 1},
                                           ColourCase{0xD87D8103, 143'165'576, 1},
                                           ColourCase{0x8B1CD29D, 143'165'577, 2},
                                           ColourCase{0x316415EB, 1'288'490'188, 9},
                                           ColourCase{0xE4036785, 1'288'490'189, 10},
                                           ColourCase{0x74110599, 2'147'483'647, 15}));

}  // namespace
}  // namespace frondel
