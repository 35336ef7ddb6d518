#include "decimal/printed.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace frondel {
namespace {

TEST(PrintedDecimal, WritesAsPrintfDoes) {
    const struct {
        double value;
        int digits;  // for %.*g
        const char* general;
        int decimals;  // for %.*f
        const char* fixed;
    } cases[] = {
        {0.0, 6, "0", 6, "0.000000"},
        {-0.0, 3, "-0", 3, "-0.000"},
        {0.5, 0, "0.5", 0, "0"},        // a tie at no decimals goes to the even 0
        {1.5, 0, "2", 0, "2"},          // and to the even 2
        {2.5, 1, "2", 1, "2.5"},        // 2.5 to one digit: the even 2
        {0.125, 2, "0.12", 2, "0.12"},  // 0.125 is exact: a tie, to the even 2
        {0.375, 2, "0.38", 2, "0.38"},  // to the even 8
        {0.1, 17, "0.10000000000000001", 20, "0.10000000000000000555"},
        {1e21, 3, "1e+21", 3, "1000000000000000000000.000"},
        {123456.0, 6, "123456", 6, "123456.000000"},
        {1234567.0, 6, "1.23457e+06", 0, "1234567"},
        {999999.5, 6, "1e+06", 0, "1000000"},  // rounding carries into a new digit
        {0.0001, 3, "0.0001", 3, "0.000"},
        {0.00001, 3, "1e-05", 5, "0.00001"},
        {0.00099996, 4, "0.001", 4, "0.0010"},
        {-2.75, 2, "-2.8", 1, "-2.8"},
        {1e23, 1, "1e+23", 0, "99999999999999991611392"},  // the double nearest 1e23 is below it
        {1e300, 3, "1e+300", 0, nullptr},
        {std::numeric_limits<double>::denorm_min(), 3, "4.94e-324", 3, "0.000"},
        {std::numeric_limits<double>::infinity(), 3, "inf", 3, "inf"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(generalDecimal(test.value, test.digits), test.general) << test.value;
        if (test.fixed != nullptr) {
            EXPECT_EQ(fixedDecimal(test.value, test.decimals), test.fixed) << test.value;
        }
    }
}

TEST(PrintedDecimal, ReadsAsStrtodDoes) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0", 0.0},
        {"-0", -0.0},
        {"5.", 5.0},
        {".25", 0.25},
        {"1e3", 1000.0},
        {"2.5E-1", 0.25},
        {"0.1", 0.1},
        {"9007199254740993", 9007199254740992.0},  // halfway between doubles: to the even one
        {"9007199254740995", 9007199254740996.0},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},  // above half
        {"2.4703282292062327e-324", 0.0},                                        // below half
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
    };
    for (const auto& test : cases) {
        const std::optional<double> read = readDecimal(test.text);
        ASSERT_TRUE(read) << test.text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(test.value))
            << test.text;
    }
    for (const char* bad : {"", ".", "-", "+1", " 1", "1 ", "1e", "1e+", "1.2.3", "1x", "e5",
                            "0x10", "inf", "nan", "--1", "1e5.0"}) {
        EXPECT_FALSE(readDecimal(bad)) << bad;
    }
}

// The C library's own printf and strtod as the reference, on doubles of every size.
TEST(PrintedDecimal, AgreesWithTheCLibrary) {
    // The same doubles at every run, so that a failure can be run again.
    std::mt19937_64 chance;  // NOLINT(cert-msc32-c,cert-msc51-cpp)
    std::array<char, 1200> printed{};
    for (int i = 0; i < 5000; ++i) {
        auto value = std::bit_cast<double>(chance() & 0x7fff'ffff'ffff'ffffULL);
        if (!std::isfinite(value)) {
            continue;
        }
        if (i % 2 == 1) {
            value = std::ldexp(static_cast<double>(chance() % 100000), -static_cast<int>(i % 20));
        }
        const int digits = static_cast<int>(chance() % 18);
        static_cast<void>(std::snprintf(printed.data(), printed.size(), "%.*g", digits, value));
        ASSERT_EQ(generalDecimal(value, digits), printed.data()) << value << " " << digits;
        const int decimals = static_cast<int>(chance() % 12);
        static_cast<void>(std::snprintf(printed.data(), printed.size(), "%.*f", decimals, value));
        ASSERT_EQ(fixedDecimal(value, decimals), printed.data()) << value << " " << decimals;
        static_cast<void>(std::snprintf(printed.data(), printed.size(), "%.*e", digits, value));
        ASSERT_EQ(readDecimal(printed.data()), std::strtod(printed.data(), nullptr))
            << printed.data();
    }
}

}  // namespace
}  // namespace frondel
