// Turning the game's coordinates into pixels.
#pragma once

#include <cmath>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace frondel {

// Rounds to the nearest integer, an exact half to the even neighbour (100.5 -> 100,
// 101.5 -> 102, -0.5 -> 0). Values far off the screen, NaN included, come out far off the screen.
inline int toPixel(double v) {
    constexpr double far = 1e9;
    if (!(v > -far)) {
        return -static_cast<int>(far);
    }
    if (v > far) {
        return static_cast<int>(far);
    }
#if defined(__x86_64__)
    // One SSE conversion rounds as the unit is set, to nearest with ties to even: every drawing
    // operation rounds its coordinates, and every sprite put two.
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    // Within 1e9 either way, dropping the fraction (the conversion to int) and the fraction left
    // are both exact, so no call into the maths library is needed: every drawing operation
    // rounds its coordinates, and the title disc alone 3,188 of them.
    const int whole = static_cast<int>(v);
    const double fraction = std::fabs(v - whole);
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) {
        return v < 0 ? whole - 1 : whole + 1;
    }
    return whole;
#endif
}

inline bool onScreen(int x, int y) {
    return x >= 0 && x < 320 && y >= 0 && y < 200;
}

}  // namespace frondel
