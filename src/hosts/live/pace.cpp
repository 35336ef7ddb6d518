#include "hosts/live/pace.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace frondel::live {

Pacer::Pacer(double speed, Clock::time_point start)
    : speed_(std::clamp(speed, slowest, fastest)), start_(start) {}

Pacer::Clock::duration Pacer::realDuration(std::int64_t virtual_ns) const {
    const auto real_ns =
        static_cast<std::int64_t>(std::llround(static_cast<double>(virtual_ns) / speed_));
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds{real_ns});
}

Pacer::Clock::time_point Pacer::deadline(std::int64_t virtual_ns) const {
    return start_ + realDuration(virtual_ns);
}

void Pacer::forgiveStall(std::int64_t virtual_ns, Clock::time_point now) {
    if (now - deadline(virtual_ns) > stallLimit_ms) {
        start_ = now - realDuration(virtual_ns);
    }
}

void Pacer::setSpeed(double speed, std::int64_t virtual_ns) {
    const Clock::time_point kept = deadline(virtual_ns);
    speed_ = std::clamp(speed, slowest, fastest);
    start_ = kept - realDuration(virtual_ns);
}

std::string speedTitle(double speed) {
    std::ostringstream title;
    title << "FRONDEL 3 - speed x";
    if (speed >= 1) {
        title << speed;
    } else {
        title << "1/" << 1 / speed;
    }
    return title.str();
}

}  // namespace frondel::live
