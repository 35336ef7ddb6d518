// The floor of an x87 extended value, for Extended's floor.
#pragma once

#include <cmath>
#include <cstdint>

namespace frondel {

#if defined(__x86_64__)
// On x86-64, floorl sets the x87 control word to round down and back at every call, which stalls
// the floating-point unit; the bonus line's colours alone take 5,000 floors a wave. Below 2^52 the
// value as a double, cut to a whole number by SSE (which needs no mode change), is the floor or
// one above it: a double holds every whole number there, so the rounding to double never passes
// one, and a result above `value` is one too high. The rare larger values, whole or not,
// infinities and NaN are left to floorl.
inline long double wholeBelow(long double value) {
    constexpr long double twoTo52 = 0x1p52L;
    if (value == 0) {
        return value;  // its sign kept: the cut would give +0 for -0
    }
    if (!(std::fabs(value) < twoTo52)) {
        return std::floor(value);
    }
    const auto cut =
        static_cast<long double>(static_cast<std::int64_t>(static_cast<double>(value)));
    return cut > value ? cut - 1 : cut;
}
#else
inline long double wholeBelow(long double value) {
    return std::floor(value);
}
#endif

}  // namespace frondel
