// The clock reading and the random generator.
#include <cstring>

#include "display/display.h"

namespace frondel {

double Display::timeOfDay() const {
    constexpr double secondsPerTick = 0.05492549321979919;  // 65536 / 1193180
    return record_.clock_ticks * secondsPerTick;
}

// The state is the bit pattern of the seed as a single-precision number.
void Display::seedRandom(double seed) {
    const auto single = static_cast<float>(seed);
    static_assert(sizeof single == sizeof randomState_);
    std::memcpy(&randomState_, &single, sizeof single);
}

double Display::randomUnit() {
    randomState_ = randomState_ * 134775813U + 1U;
    constexpr double twoTo31 = 2147483648.0;
    return static_cast<double>(randomState_ >> 1) / twoTo31;
}

}  // namespace frondel
