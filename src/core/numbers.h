// How the game computes. Every value it keeps is a float; every assignment evaluates its whole
// expression in x87 extended precision and rounds once, to float, when it is stored. Fractional
// constants enter as double values (0.8 is the double nearest 0.8, widened), never as long double
// literals, and comparisons use the extended values as computed.
#pragma once

#include <cmath>

namespace frondel {

using Extended = long double;

// A fractional constant of the game, as the double value its literal denotes.
constexpr Extended constant(double value) {
    return value;
}

// Rounds an extended result to the float a field keeps.
inline float store(Extended value) {
    return static_cast<float>(value);
}

// Truth values in arithmetic: -1 for true, 0 for false.
constexpr Extended truth(bool condition) {
    return condition ? -1 : 0;
}

// A colour or slot number handed to an operation: rounded to the nearest integer, halves to even.
inline int whole(Extended value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace frondel
