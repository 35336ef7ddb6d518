// The clock reading and the random generator.
#include <bit>

#include "display/display.h"

namespace frondel {

double Display::timeOfDay() const {
    constexpr double secondsPerTick = 0.05492549321979919;  // 65536 / 1193180
    return record_.clock_ticks * secondsPerTick;
}

// The state is the bit pattern of the seed as a single-precision number.
void Display::seedRandom(double seed) {
    randomState_ = std::bit_cast<std::uint32_t>(static_cast<float>(seed));
}

double Display::randomUnit() {
    randomState_ = randomState_ * 134775813U + 1U;
    constexpr double twoTo31 = 2147483648.0;
    return static_cast<double>(randomState_ >> 1) / twoTo31;
}

}  // namespace frondel
