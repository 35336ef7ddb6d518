// How the game computes. Every value it keeps is a float; every assignment evaluates its whole
// expression in x87 extended precision and rounds once, to float, when it is stored. Fractional
// constants enter as double values (0.8 is the double nearest 0.8, widened), never as long double
// literals, and comparisons use the extended values as computed.
#pragma once

#include <cfloat>
#include <cmath>
#include <compare>
#include <limits>

// Where long double is not the x87 format (WebAssembly), or when the build asks for it to test
// it natively, extended values are pairs of doubles.
#if defined(FRONDEL_EXTENDED_PAIR) || LDBL_MANT_DIG != 64
#include "core/extended_pair.h"

namespace frondel {

using Extended = ExtendedPair;

// Rounds an extended result to the float a field keeps.
inline float store(Extended value) {
    return value.toFloat();
}

// A colour or slot number handed to an operation: rounded to the nearest integer, halves to even.
inline int whole(Extended value) {
    return static_cast<int>(value.nearestWhole());
}

}  // namespace frondel

#else
#include "core/whole_below.h"

namespace frondel {

// An x87 extended value: a 64-bit significand. On x86-64 long double is that format and every
// operation already rounds to it.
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

    // `value`, which x87 arithmetic has already rounded to a 64-bit significand.
    static Extended rounded(long double value);

  private:
    struct Exact {};
    constexpr Extended(Exact /*unused*/, long double value) : value_(value) {}

    long double value_;
};

inline Extended Extended::rounded(long double value) {
    static_assert(std::numeric_limits<long double>::digits == 64,
                  "long double must be x87 extended");
    return Extended{Exact{}, value};
}

// Rounds an extended result to the float a field keeps.
inline float store(Extended value) {
    return static_cast<float>(value.value());
}

// A colour or slot number handed to an operation: rounded to the nearest integer, halves to even.
// std::rint rounds as std::nearbyint does and may raise the inexact flag, which nothing reads; it
// compiles to one instruction where nearbyint is a library call that saves the floating-point
// state, and slots are numbered at every bomb's every step.
inline int whole(Extended value) {
    return static_cast<int>(std::rint(value.value()));
}

}  // namespace frondel

#endif

namespace frondel {

// A fractional constant of the game, as the double value its literal denotes.
constexpr Extended constant(double value) {
    return value;
}

// Truth values in arithmetic: -1 for true, 0 for false.
constexpr Extended truth(bool condition) {
    return condition ? -1 : 0;
}

}  // namespace frondel
