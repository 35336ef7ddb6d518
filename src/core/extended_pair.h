// An x87 extended value (a 64-bit significand) held as two doubles, for builds where long double
// is not the x87 format: in WebAssembly it is binary128 in software, several times slower than
// this. The value is high + low exactly, high the double nearest it. Each operation forms its exact
// result as a sum of doubles (error-free sums and Dekker's products, no fused multiply-add, which
// WebAssembly lacks), then rounds that sum once to a 64-bit significand, to nearest, ties to even.
// Operands whose magnitude lies outside 2^-450 to 2^450, which the game's floats and constants
// never leave, are computed in long double instead and rounded as x87 rounds.
#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <limits>

namespace frondel {

namespace pair_arithmetic {

struct Sum {
    double value;
    double error;
};

// a + b == value + error exactly (Knuth).
inline Sum twoSum(double a, double b) {
    const double sum = a + b;
    const double bPart = sum - a;
    const double aPart = sum - bPart;
    return {sum, (a - aPart) + (b - bPart)};
}

// The same when |a| >= |b| (Dekker).
inline Sum fastTwoSum(double a, double b) {
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

// a * b == value + error exactly, for operands and product well inside the range of doubles.
inline Sum twoProduct(double a, double b) {
    // Veltkamp's split into two halves of 26 bits that multiply exactly.
    constexpr double splitter = 0x1p27 + 1;
    const double aScaled = splitter * a;
    const double aHigh = aScaled - (aScaled - a);
    const double aLow = a - aHigh;
    const double bScaled = splitter * b;
    const double bHigh = bScaled - (bScaled - b);
    const double bLow = b - bHigh;
    const double product = a * b;
    return {product, ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow};
}

inline std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    return bits;
}

inline double fromBits(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The last place of a 64-bit significand for the value high + rest, where rest is smaller than
// high's last place and has the sign of `restSign` (0 for none): 2^-63 of the value's binade,
// which is high's own unless high is a power of two and the rest takes the value below it.
inline double unitOf(double high, double restSign) {
    constexpr int fractionBits = 52;
    constexpr std::uint64_t exponentMask = std::uint64_t{0x7FF} << fractionBits;
    constexpr std::uint64_t fractionMask = (std::uint64_t{1} << fractionBits) - 1;
    const std::uint64_t bits = bitsOf(high);
    std::uint64_t exponent = (bits & exponentMask) >> fractionBits;
    if ((bits & fractionMask) == 0 && restSign * high < 0) {
        --exponent;
    }
    return fromBits((exponent - 63) << fractionBits);
}

// An exact sum of doubles as a nonoverlapping expansion (Shewchuk): components in increasing
// magnitude, each one's highest bit below the next one's lowest, no zeros.
class Expansion {
  public:
    // Shewchuk's Grow-Expansion with zero elimination.
    void add(double term) {
        double carry = term;
        int kept = 0;
        for (int i = 0; i < size_; ++i) {
            const Sum sum = twoSum(carry, parts_[i]);
            carry = sum.value;
            if (sum.error != 0) {
                parts_[kept++] = sum.error;
            }
        }
        if (carry != 0) {
            parts_[kept++] = carry;
        }
        size_ = kept;
    }

    // -1, 0 or 1: the sign of the largest component is the sum's.
    double sign() const {
        if (size_ == 0) {
            return 0;
        }
        return parts_[size_ - 1] < 0 ? -1 : 1;
    }

    // Shewchuk's Compress: the same sum, its largest component within a last place of it.
    void compress() {
        if (size_ < 2) {
            return;
        }
        int bottom = size_ - 1;
        double carry = parts_[bottom];
        for (int i = size_ - 2; i >= 0; --i) {
            const Sum sum = fastTwoSum(carry, parts_[i]);
            if (sum.error != 0) {
                parts_[bottom--] = sum.value;
                carry = sum.error;
            } else {
                carry = sum.value;
            }
        }
        parts_[bottom] = carry;
        int top = 0;
        for (int i = bottom + 1; i < size_; ++i) {
            const Sum sum = fastTwoSum(parts_[i], carry);
            carry = sum.value;
            if (sum.error != 0) {
                parts_[top++] = sum.error;
            }
        }
        parts_[top] = carry;
        size_ = top + 1;
    }

    int size() const { return size_; }
    const double* parts() const { return parts_; }
    double largest() const { return parts_[size_ - 1]; }

  private:
    // A division's check adds the most terms: two of the dividend and seven of each product.
    static constexpr int capacity = 16;
    double parts_[capacity] = {};
    int size_ = 0;
};

struct Parts {
    double high;
    double low;
};

// The components of a compressed, nonzero expansion (parts[0] smallest) rounded to a 64-bit
// significand, to nearest, ties to even.
inline Parts roundedSum(const double* parts, int size) {
    const double high = parts[size - 1];
    const double unit = unitOf(high, size > 1 ? parts[size - 2] : 0);
    // high is a multiple of twice the unit; the rest, smaller than high's last place, adds a whole
    // number of units, worked out component by component until one decides it.
    double units = 0;
    for (int i = size - 2; i >= 0; --i) {
        const double inUnits = parts[i] / unit;  // a power of two: exact
        const double nearest = std::rint(inUnits);
        const double fraction = inUnits - nearest;
        if (fraction == 0) {
            units += nearest;  // the smaller components may still reach half a unit
            continue;
        }
        if (std::fabs(fraction) < 0.5) {
            units += nearest;  // the smaller components are below this one's last bit
        } else if (i > 0) {
            units += inUnits + (parts[i - 1] < 0 ? -0.5 : 0.5);  // a tie broken by what follows
        } else {
            units = std::rint(units + inUnits);  // a true tie: the even significand
        }
        break;
    }
    const Sum result = twoSum(high, units * unit);
    return {result.value, result.error};
}

inline Parts roundedSum(Expansion& sum) {
    sum.compress();
    return roundedSum(sum.parts(), sum.size());
}

}  // namespace pair_arithmetic

class ExtendedPair {
  public:
    constexpr ExtendedPair(double value)
        : high_(value), low_(0) {}  // NOLINT(google-explicit-constructor)

    // high + low, for `high` the double nearest that sum and low within a 64-bit significand.
    static constexpr ExtendedPair fromParts(double high, double low) {
        return ExtendedPair{high, low};
    }
    constexpr double high() const { return high_; }
    constexpr double low() const { return low_; }

    friend ExtendedPair operator+(ExtendedPair a, ExtendedPair b) {
        if (!usual(a) || !usual(b)) {
            return unusualSum(a, b);
        }
        return sum(a, b);
    }
    friend ExtendedPair operator-(ExtendedPair a, ExtendedPair b) { return a + -b; }
    friend ExtendedPair operator*(ExtendedPair a, ExtendedPair b) {
        if (!usual(a) || !usual(b)) {
            return unusual(a, b, [](auto x, auto y) { return x * y; });
        }
        return product(a, b);
    }
    friend ExtendedPair operator/(ExtendedPair a, ExtendedPair b) {
        if (!usual(a) || !usual(b)) {
            return unusual(a, b, [](auto x, auto y) { return x / y; });
        }
        return quotient(a, b);
    }
    friend constexpr ExtendedPair operator-(ExtendedPair a) { return {-a.high_, -a.low_}; }

    // The greatest whole number not above the value: exact.
    friend ExtendedPair floor(ExtendedPair a) {
        if (a.low_ == 0) {
            return ExtendedPair{std::floor(a.high_)};
        }
        const double high = std::floor(a.high_);
        if (high != a.high_) {
            // A high with a fraction has a last place below 1, and low is within half of it.
            return ExtendedPair{high};
        }
        const pair_arithmetic::Sum sum = pair_arithmetic::twoSum(high, std::floor(a.low_));
        return {sum.value, sum.error};
    }

    // high is the nearest double to the value, so the highs order the values unless they tie.
    friend constexpr bool operator==(ExtendedPair a, ExtendedPair b) {
        return a.high_ == b.high_ && a.low_ == b.low_;
    }
    friend constexpr std::partial_ordering operator<=>(ExtendedPair a, ExtendedPair b) {
        const std::partial_ordering high = a.high_ <=> b.high_;
        return high == std::partial_ordering::equivalent ? a.low_ <=> b.low_ : high;
    }

    // The value rounded to a float, to nearest, ties to even. A double rounded to odd in its last
    // bit, when low is not zero, rounds to float as the exact value would.
    float toFloat() const {
        double value = high_;
        const std::uint64_t bits = pair_arithmetic::bitsOf(value);
        if (low_ != 0 && (bits & 1) == 0) {
            value = pair_arithmetic::fromBits((low_ < 0) == (high_ < 0) ? bits + 1 : bits - 1);
        }
        return static_cast<float>(value);
    }

    // The nearest whole number, halves to even.
    double nearestWhole() const {
        const double whole = std::rint(high_);
        const double past = high_ - whole;
        if (past == 0.5 && low_ > 0) {
            return whole + 1;
        }
        if (past == -0.5 && low_ < 0) {
            return whole - 1;
        }
        return whole;
    }

  private:
    constexpr ExtendedPair(double high, double low) : high_(high), low_(low) {}
    explicit ExtendedPair(pair_arithmetic::Parts parts) : high_(parts.high), low_(parts.low) {}

    // Finite, not zero and within 2^-450 to 2^450: products and quotients of two such values stay
    // far from where doubles lose bits or overflow, and so do the last places of their results.
    static bool usual(ExtendedPair a) {
        const double magnitude = std::fabs(a.high_);
        return magnitude >= 0x1p-450 && magnitude <= 0x1p450;
    }

    static ExtendedPair sum(ExtendedPair a, ExtendedPair b) {
        using namespace pair_arithmetic;
        const Sum highs = twoSum(a.high_, b.high_);
        if (a.low_ == 0 && b.low_ == 0) {
            // value is the sum rounded to a double and error within half its last place.
            if (highs.error == 0) {
                return ExtendedPair{highs.value};
            }
            const double parts[] = {highs.error, highs.value};
            return ExtendedPair{roundedSum(parts, 2)};
        }
        Expansion exact;
        exact.add(highs.error);
        exact.add(highs.value);
        exact.add(a.low_);
        exact.add(b.low_);
        if (exact.size() == 0) {
            return ExtendedPair{0.0};  // x + -x is +0 when rounding to nearest
        }
        return ExtendedPair{roundedSum(exact)};
    }

    static ExtendedPair product(ExtendedPair a, ExtendedPair b) {
        using namespace pair_arithmetic;
        const Sum highs = twoProduct(a.high_, b.high_);
        if (a.low_ == 0 && b.low_ == 0) {
            if (highs.error == 0) {
                return ExtendedPair{highs.value};
            }
            const double parts[] = {highs.error, highs.value};
            return ExtendedPair{roundedSum(parts, 2)};
        }
        Expansion exact;
        exact.add(highs.error);
        exact.add(highs.value);
        addProduct(exact, a.high_, b.low_);
        addProduct(exact, a.low_, b.high_);
        exact.add(a.low_ * b.low_);  // two lows of at most 11 bits: exact
        return ExtendedPair{roundedSum(exact)};
    }

    static void addProduct(pair_arithmetic::Expansion& exact, double a, double b) {
        const pair_arithmetic::Sum product = pair_arithmetic::twoProduct(a, b);
        exact.add(product.error);
        exact.add(product.value);
    }

    // exact += factor * (a.high + a.low), exactly.
    static void addMultiple(pair_arithmetic::Expansion& exact, ExtendedPair factor,
                            ExtendedPair a) {
        addProduct(exact, factor.high_, a.high_);
        addProduct(exact, factor.high_, a.low_);
        addProduct(exact, factor.low_, a.high_);
        exact.add(factor.low_ * a.low_);
    }

    static ExtendedPair quotient(ExtendedPair a, ExtendedPair b) {
        const ExtendedPair q = positiveQuotient(magnitude(a), magnitude(b));
        return (a.high_ < 0) != (b.high_ < 0) ? -q : q;
    }

    static ExtendedPair magnitude(ExtendedPair a) { return a.high_ < 0 ? -a : a; }

    // a / b for a and b positive.
    static ExtendedPair positiveQuotient(ExtendedPair a, ExtendedPair b) {
        using namespace pair_arithmetic;
        if (b.low_ == 0 && (bitsOf(b.high_) & ((std::uint64_t{1} << 52) - 1)) == 0) {
            return {a.high_ / b.high_, a.low_ / b.high_};  // by a power of two: exact
        }
        // Two steps of long division give the quotient to about 100 bits...
        const double first = a.high_ / b.high_;
        Expansion remainder;
        remainder.add(a.low_);
        remainder.add(a.high_);
        addMultiple(remainder, ExtendedPair{-first}, b);
        remainder.compress();
        const double second = remainder.size() == 0 ? 0 : remainder.largest() / b.high_;
        const Sum estimate = fastTwoSum(first, second);
        ExtendedPair result{estimate.value};
        if (estimate.error != 0) {
            const double parts[] = {estimate.error, estimate.value};
            result = ExtendedPair{roundedSum(parts, 2)};
        }
        // ...which leaves the rounding in doubt only next to a midpoint between two results: the
        // signs of a - r * b for the result r and then for the midpoint m on that side settle it.
        Expansion left;
        left.add(a.low_);
        left.add(a.high_);
        addMultiple(left, -result, b);
        const double side = left.sign();
        if (side == 0) {
            return result;
        }
        // Below a power of two the results are twice as close.
        const double unit = unitOf(result.high_, result.low_ != 0 ? result.low_ : side);
        addMultiple(left, ExtendedPair{-side * unit / 2}, b);
        // Never a tie: the odd 65-bit midpoint times the divisor has more bits than the dividend.
        if (left.sign() * side < 0) {
            return result;
        }
        return sum(result, ExtendedPair{side * unit});
    }

    // Zero, infinite, not a number or far out: where one operand is zero the other is the sum,
    // otherwise the operation on the highs alone is the x87 one; far out, long double computes it.
    static ExtendedPair unusualSum(ExtendedPair a, ExtendedPair b) {
        if (a.high_ == 0 && b.high_ != 0) {
            return b;
        }
        if (b.high_ == 0 && a.high_ != 0) {
            return a;
        }
        return unusual(a, b, [](auto x, auto y) { return x + y; });
    }

    template <typename Operation>
    static ExtendedPair unusual(ExtendedPair a, ExtendedPair b, Operation operation) {
        if (std::isfinite(a.high_) && std::isfinite(b.high_) && a.high_ != 0 && b.high_ != 0) {
            return wide(operation(wide(a), wide(b)));
        }
        return ExtendedPair{operation(a.high_, b.high_)};
    }

    static long double wide(ExtendedPair a) { return static_cast<long double>(a.high_) + a.low_; }
    static ExtendedPair wide(long double value);

    double high_;
    double low_;
};

// A long double result rounded to a 64-bit significand and split into two doubles. Beyond the
// range of doubles the value becomes infinite or loses its lowest bits; a float cannot hold it
// either way.
inline ExtendedPair ExtendedPair::wide(long double value) {
    constexpr int digits = std::numeric_limits<long double>::digits;
    static_assert(digits == 64 || digits == 113, "long double must be x87 extended or binary128");
    if constexpr (digits == 113) {
        if (std::isfinite(value)) {
            // binary128 keeps 112 fraction bits; an x87 significand keeps 63 after its leading
            // bit. Adding just under half of the lowest kept bit, plus that bit, and cutting the
            // rest rounds to nearest with ties to even, carrying into the exponent when it must.
            constexpr int dropped = digits - 64;
            constexpr std::uint64_t droppedMask = (std::uint64_t{1} << dropped) - 1;
            static_assert(sizeof(long double) == 2 * sizeof(std::uint64_t));
            std::uint64_t words[2];  // little-endian: the low word first
            std::memcpy(words, &value, sizeof value);
            const std::uint64_t keptLowest = (words[0] >> dropped) & 1;
            const std::uint64_t low = words[0] + (droppedMask >> 1) + keptLowest;
            words[1] += low < words[0] ? 1 : 0;
            words[0] = low & ~droppedMask;
            std::memcpy(&value, words, sizeof value);
        }
    }
    const auto high = static_cast<double>(value);
    if (!std::isfinite(high)) {
        return ExtendedPair{high};
    }
    return {high, static_cast<double>(value - high)};
}

}  // namespace frondel
