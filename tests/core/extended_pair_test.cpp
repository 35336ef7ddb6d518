// The pairs of doubles that hold extended values in the WebAssembly build, compiled here beside
// the x87 arithmetic itself and checked against it operation by operation: every pair of a table
// of edge values, then millions of random operands of the kinds that make rounding hard.
// FRONDEL_PAIR_OPERATIONS=N runs N random operations instead of the default (bench/README.md).
#include "core/extended_pair.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace frondel {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "the reference is x87 itself");

ExtendedPair pairOf(long double value) {
    const auto high = static_cast<double>(value);
    return ExtendedPair::fromParts(high,
                                   std::isfinite(high) ? static_cast<double>(value - high) : 0);
}

std::string describe(long double value) {
    std::ostringstream text;
    text << std::hexfloat << value;
    return text.str();
}

bool sameFloat(float a, float b) {
    return std::isnan(a) ? std::isnan(b)
                         : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The pair holds the x87 value exactly, its high the nearest double to it, zeros signed alike.
// Beyond the range of doubles, where the game never goes, it need only round to the same float.
bool holds(ExtendedPair pair, long double x87) {
    if (std::isnan(x87)) {
        return std::isnan(pair.high());
    }
    if (std::isfinite(x87) &&
        (std::fabs(x87) > DBL_MAX || (x87 != 0 && std::fabs(x87) < 0x1p-960L))) {
        return sameFloat(pair.toFloat(), static_cast<float>(x87));
    }
    return pair.high() == static_cast<double>(x87) &&
           static_cast<long double>(pair.high()) + pair.low() == x87 &&
           std::signbit(pair.high()) == std::signbit(x87);
}

// Every operation of the game on a and b, the pair's result against x87's; an empty string when
// all agree.
std::string differences(long double a, long double b) {
    const ExtendedPair x = pairOf(a);
    const ExtendedPair y = pairOf(b);
    std::string found;
    const auto check = [&](bool same, const char* what) {
        if (!same) {
            found += std::string(what) + " of " + describe(a) + " and " + describe(b) + "; ";
        }
    };
    check(holds(x + y, a + b), "sum");
    check(holds(x - y, a - b), "difference");
    check(holds(x * y, a * b), "product");
    check(holds(x / y, a / b), "quotient");
    check((x <=> y) == (a <=> b), "order");
    check((x == y) == (a == b), "equality");
    check(holds(floor(x), std::floor(a)), "floor");
    check(sameFloat(x.toFloat(), static_cast<float>(a)), "float");
    if (std::fabs(a) < 0x1p30L) {
        check(x.nearestWhole() == std::rint(a), "whole number");
    }
    return found;
}

long double significand64(std::uint64_t bits, int exponent) {
    return std::ldexp(static_cast<long double>(bits | std::uint64_t{1} << 63), exponent - 63);
}

TEST(ExtendedPair, AgreesWithX87OnEveryPairOfEdgeValues) {
    const long double lastPlace = 0x1p-63L;
    const std::vector<long double> edges = {
        0.0L, -0.0L, 1, -1, 2, 3, 0.5L, 85, 300, 1 / 0x1p31L,
        // The game's constants, as doubles.
        0.8, 1.1, 0.009, 0.6, 0.7, -0.8,
        // Full 64-bit significands: the largest below 1 and 2, one just above 1, a third.
        1 - lastPlace / 2, 2 - lastPlace, 1 + lastPlace, -1 - 3 * lastPlace, 1.0L / 3,
        // Float midpoints and the values a last place either side of them.
        1 + 0x1p-24L, 1 + 0x1p-24L + lastPlace, 1 + 0x1p-24L - lastPlace, 0x1.000001p-1L,
        // Double midpoints, where a single rounding to double would decide differently.
        1 + 0x1p-53L, 1 + 0x1p-53L + lastPlace, 1 + 0x1p-53L - lastPlace,
        // Floats at the ends of their range, subnormals among them.
        FLT_TRUE_MIN, -FLT_TRUE_MIN, 3 * FLT_TRUE_MIN, FLT_MIN, FLT_MIN - FLT_TRUE_MIN, FLT_MAX,
        -FLT_MAX, static_cast<long double>(FLT_MAX) * (1 + lastPlace),
        // Where the pairs hand over to long double, and beyond.
        0x1p450L, 0x1p-450L, 0x1.8p450L, 0x1p-451L, 0x1p460L, -0x1p-470L, 1e300L, -1e-300L, DBL_MIN,
        DBL_MAX,
        // Neither finite nor a number.
        std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN()};
    std::string found;
    for (const long double a : edges) {
        for (const long double b : edges) {
            found += differences(a, b);
        }
    }
    EXPECT_EQ(found, "");
}

// Operands of the kinds where rounding is hard, drawn from one seeded generator.
class Operands {
  public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    long double next() {
        switch (random_() % 6) {
            case 0:  // a full significand near 1
                return sign() * significand64(random_(), exponent(-8, 8));
            case 1:  // a float, subnormals and all
                return floatFromBits();
            case 2:  // a double
                return sign() *
                       std::ldexp(static_cast<long double>(random_() >> 11), exponent(-80, 20));
            case 3:  // a few bits, so that sums and products are exact or land on midpoints
                return sparse();
            case 4:  // one of the values results are made of, a last place or two away
                return results_.empty() ? sparse() : results_[random_() % results_.size()];
            default:  // the tie a sum of the last result and this lands on
                return tieOf(results_.empty() ? 1.0L : results_[random_() % results_.size()]);
        }
    }

    // Results feed later operations, as the game's expressions chain them.
    void keep(long double value) {
        if (std::isfinite(value) && value != 0 && std::fabs(value) < 0x1p100L &&
            std::fabs(value) > 0x1p-100L) {
            if (results_.size() < 64) {
                results_.push_back(value);
            } else {
                results_[kept_++ % results_.size()] = value;
            }
        }
    }

  private:
    double sign() { return random_() % 2 == 0 ? 1 : -1; }
    int exponent(int low, int high) {
        return low + static_cast<int>(random_() % static_cast<std::uint64_t>(high - low + 1));
    }

    long double floatFromBits() {
        float value = 0;
        do {
            value = std::bit_cast<float>(static_cast<std::uint32_t>(random_()));
        } while (!std::isfinite(value));
        return value;
    }

    long double sparse() {
        const int bits = 1 + static_cast<int>(random_() % 64);
        const std::uint64_t mask = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
        const std::uint64_t significand = (random_() & mask) | std::uint64_t{1} << (bits - 1);
        return sign() * std::ldexp(static_cast<long double>(significand), exponent(-30, 30) - bits);
    }

    // A value that, added to `base`, gives a result exactly halfway between two 64-bit
    // significands, or a last place either side of that.
    long double tieOf(long double base) {
        int exponent = 0;
        std::frexp(base, &exponent);
        const long double unit = std::ldexp(1.0L, exponent - 64);
        const long double half = (static_cast<long double>(random_() % 8) + 0.5L) * unit;
        const long double nudge =
            std::ldexp(static_cast<long double>(random_() % 3) - 1, -80) * unit;
        return sign() * (half + nudge);
    }

    std::mt19937_64 random_;
    std::vector<long double> results_;
    std::size_t kept_ = 0;
};

TEST(ExtendedPair, AgreesWithX87OnMillionsOfRandomOperations) {
    std::uint64_t operations = 4'000'000;
    if (const char* wanted = std::getenv("FRONDEL_PAIR_OPERATIONS")) {
        operations = std::strtoull(wanted, nullptr, 10);
    }
    Operands operands(20261225);
    std::string found;
    // Each round is four arithmetic operations, two comparisons and the roundings.
    for (std::uint64_t done = 0; done < operations && found.size() < 2000; done += 4) {
        const long double a = operands.next();
        const long double b = operands.next();
        found += differences(a, b);
        operands.keep(a + b);
        operands.keep(a * b);
        operands.keep(a / b);
    }
    EXPECT_EQ(found, "");
}

}  // namespace
}  // namespace frondel
