// The one spelling of a whole number that options and replay files take.
#include "decimal/whole.h"

#include <gtest/gtest.h>

#include <limits>

namespace frondel {
namespace {

// Feeds spellings to strictDecimal together with a lowest and a highest value, and expects either
// the number or nullopt. Signs, spaces, points, exponents and prefixes are refused, while leading
// zeros are accepted.
struct Spelling {
    std::string_view text;
    std::optional<std::int64_t> value;  // in 0 to 1573039
};

class StrictDecimal : public ::testing::TestWithParam<Spelling> {};

TEST_P(StrictDecimal, TakesDigitsAloneWithinTheRange) {
    EXPECT_EQ(strictDecimal(GetParam().text, 0, 1573039), GetParam().value) << GetParam().text;
}

// 1573039 is the upper bound and passes; 1573040 is one too many. The twenty nines do not fit 64
// bits and must give nullopt, not a wrapped value.
INSTANTIATE_TEST_SUITE_P(
    Spellings, StrictDecimal,
    ::testing::Values(Spelling{"0", 0}, Spelling{"1573039", 1573039}, Spelling{"007", 7},
                      Spelling{"1573040", std::nullopt}, Spelling{"", std::nullopt},
                      Spelling{"+5", std::nullopt}, Spelling{"-0", std::nullopt},
                      Spelling{" 5", std::nullopt}, Spelling{"5 ", std::nullopt},
                      Spelling{"5.0", std::nullopt}, Spelling{"0x10", std::nullopt},
                      Spelling{"1e3", std::nullopt},
                      Spelling{"99999999999999999999", std::nullopt}));

TEST(StrictDecimalBounds, IncludeBothEndsAndNothingBeyond) {
    EXPECT_EQ(strictDecimal("1", 1, 16), 1);
    EXPECT_EQ(strictDecimal("16", 1, 16), 16);
    EXPECT_EQ(strictDecimal("0", 1, 16), std::nullopt);
    EXPECT_EQ(strictDecimal("17", 1, 16), std::nullopt);
    // With the type's own maximum as the bound, the last digit must be added without overflow.
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(strictDecimal("9223372036854775807", 0, largest), largest);
}

}  // namespace
}  // namespace frondel
