// The game's arithmetic gives the x87 results on every build. The reference hashes were computed
// on x86-64, where long double is the x87 format itself; a build whose long double is binary128
// must round each result as x87 does to reproduce them.
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace frondel {
namespace {

struct Case {
    const char* name;
    float computed;
    float x87;
};

// Results one rounding step from a float midpoint, where a single rounding from binary128 to
// float would give the neighbouring float.
TEST(ExtendedArithmetic, RoundEachResultToA64BitSignificandFirst) {
    const Case cases[] = {
        // 1 + 2^-24 is a float midpoint; 2^-70 is below a 64-bit significand's last place.
        {"below the last place", store(Extended{1} + 0x1p-24 + 0x1p-70), 1.0F},
        {"below it, negative", store(Extended{-1} - 0x1p-24 - 0x1p-70), -1.0F},
        // 2^-64 is half of the last place: the tie goes to the even significand, 1 + 2^-24.
        {"tie to even, down", store(Extended{1} + 0x1p-24 + 0x1p-64), 1.0F},
        // 1 + 2^-63 is odd in its last place: the tie goes up to 1 + 2^-62.
        {"tie to even, up", store((Extended{1} + 0x1p-63 + 0x1p-64 - 1) * 0x1p62), 1.0F},
        // 2 - 2^-65 rounds up to 2, carrying into the exponent.
        {"carry into the exponent", store((Extended{2} - 0x1p-65 - 2) * 0x1p65), 0.0F},
        // Kept in the last place: not a midpoint, no rounding.
        {"in the last place", store(Extended{1} + 0x1p-24 + 0x1p-63), 1.0F + 0x1p-23F},
        // A bomb's release speed from the random value 320 / 2^31.
        {"release speed", store(constant(0.6) * (320 / 0x1p31) + constant(0.5)), 0x1.000004p-1F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.computed, c.x87) << c.name;
    }
}

std::uint64_t mix(std::uint64_t hash, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
        hash = (hash ^ ((word >> shift) & 0xFF)) * 1099511628211ULL;
    }
    return hash;
}

std::uint64_t mix(std::uint64_t hash, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    return mix(hash, bits);
}

// The game's kinds of expression over the random values k / 2^31, k from `first` to `last` - 1:
// a release speed, a move by 1.1 times it, a fall, a scaled draw rounded down, comparisons.
std::uint64_t hashOfResults(std::uint32_t first, std::uint32_t last) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::uint32_t k = first; k < last; ++k) {
        const double r = k / 0x1p31;
        const float speed = store(constant(0.6) * r + constant(0.5));
        const float x = store(300 * Extended{r});
        const float moved = store(x + constant(1.1) * speed);
        const float fallen = store(Extended{speed} + constant(0.009));
        const float halved = store(floor(Extended{moved} / 2) + 4 + floor(60 * Extended{r}));
        const bool released = 13 * Extended{r} > constant(0.7);
        const bool near = Extended{x} + 4 > moved - constant(0.8);
        hash = mix(hash, speed);
        hash = mix(hash, moved);
        hash = mix(hash, fallen);
        hash = mix(hash, halved);
        hash =
            mix(hash, static_cast<std::uint32_t>(released) << 1 | static_cast<std::uint32_t>(near));
    }
    return hash;
}

TEST(ExtendedArithmetic, GameExpressionsMatchX87OverLargeRanges) {
    struct Range {
        std::uint32_t first;
        std::uint32_t last;
        std::uint64_t x87;
    };
    // Every random value below 2^-7, where the release speed is most often a midpoint case, and
    // stretches from the middle and the top.
    const Range ranges[] = {
        {0, 1U << 22, 11103056174843123735ULL},
        {1U << 22, 1U << 23, 2286646453762051765ULL},
        {1U << 23, 1U << 24, 1313401057127858849ULL},
        {1U << 30, (1U << 30) + (1U << 20), 10506120239019811422ULL},
        {(1U << 31) - (1U << 20), 1U << 31, 16632634651806237215ULL},
    };
    for (const Range& range : ranges) {
        EXPECT_EQ(hashOfResults(range.first, range.last), range.x87)
            << "k from " << range.first << " to " << range.last;
    }
}

// floor over the cases where a whole number is easy to get wrong: either side of zero, halves
// (which rounding to nearest would take the other way), just below a whole number (which rounds
// up to it as a double), either side of 2^52, and up to where a 64-bit significand keeps no
// fraction bit.
TEST(ExtendedArithmetic, FloorGivesTheWholeNumberAtOrBelow) {
    struct FloorCase {
        Extended value;
        Extended whole;
    };
    const FloorCase cases[] = {
        {0.3, 0},
        {-0.3, -1},
        {2.5, 2},
        {3.5, 3},
        {-2.5, -3},
        {7, 7},
        {-7, -7},
        {Extended{1} - 0x1p-64, 0},
        {Extended{-1} + 0x1p-64, -1},
        {Extended{5} - 0x1p-61, 4},
        {0x1p52 - 0.5, 0x1p52 - 1},
        {-0x1p52 + 0.5, -0x1p52},
        {Extended{0x1p62} + 0.5, 0x1p62},
        {Extended{-0x1p62} - 0.5, Extended{-0x1p62} - 1},
        {0x1p63, 0x1p63},
        {-0x1p70, -0x1p70},
    };
    for (const FloorCase& c : cases) {
        EXPECT_EQ(floor(c.value), c.whole) << store(c.value);
    }
    EXPECT_TRUE(std::signbit(store(floor(Extended{-0.0}))));
    EXPECT_FALSE(std::signbit(store(floor(Extended{0.0}))));
    EXPECT_EQ(floor(Extended{HUGE_VAL}), HUGE_VAL);
    EXPECT_TRUE(std::isnan(store(floor(Extended{NAN}))));
}

}  // namespace
}  // namespace frondel
