// How the game computes. Every value it keeps is a float; every assignment evaluates its whole
// expression in x87 extended precision and rounds once, to float, when it is stored. Fractional
// constants enter as double values (0.8 is the double nearest 0.8, widened), never as long double
// literals, and comparisons use the extended values as computed.
#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/whole_below.h"

namespace frondel {

// An x87 extended value: a 64-bit significand. On x86-64 long double is that format and every
// operation already rounds to it. Where long double is binary128 (WebAssembly), each result is
// rounded to a 64-bit significand, ties to even, before it is used or stored; without that a
// result just off a float midpoint would round to float the other way. The game's products (a
// float by a double constant or a small whole number) are exact in binary128 and its sums of an
// extended value and a float are exact or too far from a midpoint to be moved onto one, so one
// rounding from binary128 gives the x87 result.
class Extended {
  public:
    // Floats, double constants and whole numbers: all fit a 64-bit significand as they are.
    constexpr Extended(double value) : value_(value) {}  // NOLINT(google-explicit-constructor)

    constexpr long double value() const { return value_; }

    friend Extended operator+(Extended a, Extended b) { return rounded(a.value_ + b.value_); }
    friend Extended operator-(Extended a, Extended b) { return rounded(a.value_ - b.value_); }
    friend Extended operator*(Extended a, Extended b) { return rounded(a.value_ * b.value_); }
    friend Extended operator/(Extended a, Extended b) { return rounded(a.value_ / b.value_); }
    friend constexpr Extended operator-(Extended a) { return Extended{Exact{}, -a.value_}; }

    // The greatest whole number not above `a`: exact, so it needs no rounding.
    friend Extended floor(Extended a) { return Extended{Exact{}, wholeBelow(a.value_)}; }

    friend constexpr bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }
    friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
        return a.value_ <=> b.value_;
    }

    // `value` rounded to a 64-bit significand, to nearest, ties to even.
    static Extended rounded(long double value);

  private:
    struct Exact {};
    constexpr Extended(Exact /*unused*/, long double value) : value_(value) {}

    long double value_;
};

inline Extended Extended::rounded(long double value) {
    constexpr int digits = std::numeric_limits<long double>::digits;
    static_assert(digits == 64 || digits == 113, "long double must be x87 extended or binary128");
    if constexpr (digits == 113) {
        if (!std::isfinite(value)) {
            return Extended{Exact{}, value};
        }
        // binary128 keeps 112 fraction bits; an x87 significand keeps 63 after its leading bit.
        // Adding just under half of the lowest kept bit, plus that bit, and cutting the rest
        // rounds to nearest with ties to even, carrying into the exponent when it must.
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
    return Extended{Exact{}, value};
}

// A fractional constant of the game, as the double value its literal denotes.
constexpr Extended constant(double value) {
    return value;
}

// Rounds an extended result to the float a field keeps.
inline float store(Extended value) {
    return static_cast<float>(value.value());
}

// Truth values in arithmetic: -1 for true, 0 for false.
constexpr Extended truth(bool condition) {
    return condition ? -1 : 0;
}

// A colour or slot number handed to an operation: rounded to the nearest integer, halves to even.
// std::rint rounds as std::nearbyint does and may raise the inexact flag, which nothing reads; it
// compiles to one instruction where nearbyint is a library call that saves the floating-point
// state, and slots are numbered at every bomb's every step.
inline int whole(Extended value) {
    return static_cast<int>(std::rint(value.value()));
}

}  // namespace frondel
