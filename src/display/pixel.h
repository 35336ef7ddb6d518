// Turning the game's coordinates into pixels.
#pragma once

#include <cmath>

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
    const double nearest = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5) {
        return static_cast<int>(2.0 * std::round(v / 2.0));
    }
    return static_cast<int>(nearest);
}

inline bool onScreen(int x, int y) {
    return x >= 0 && x < 320 && y >= 0 && y < 200;
}

}  // namespace frondel
