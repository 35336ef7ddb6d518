/*
 * Maps virtual nanoseconds to real time points with one formula: start_ plus virtual time divided
 * by speed_ times boost_. Pauses, stalls and speed changes are absorbed by moving start_, so later
 * deadlines follow without any other correction.
 */
#include "hosts/live/pace.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "decimal/printed.h"
#include "hosts/live/title.h"

namespace frondel::live {

Pacer::Pacer(double speed, Clock::time_point start)
    : speed_(std::clamp(speed, slowest, fastest)), start_(start) {}

Pacer::Clock::duration Pacer::realDuration(std::int64_t virtual_ns) const {
    const auto real_ns = static_cast<std::int64_t>(
        std::llround(static_cast<double>(virtual_ns) / (speed_ * boost_)));
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds{real_ns});
}

Pacer::Clock::time_point Pacer::deadline(std::int64_t virtual_ns) const {
    return start_ + realDuration(virtual_ns);
}

void Pacer::forgiveStall(std::int64_t virtual_ns, Clock::time_point now) {
    if (now - deadline(virtual_ns) > stallLimit_ms) {
        holdAt(virtual_ns, now);
    }
}

void Pacer::holdAt(std::int64_t virtual_ns, Clock::time_point now) {
    start_ = now - realDuration(virtual_ns);
}

// Keeps the last rung below the speed, which relies on the ladder ascending: from 3 it ends at 2,
// and at 0.01 it stays there.
void Pacer::slower(std::int64_t virtual_ns) {
    double below = slowest;
    for (const double rung : speedLadder) {
        if (rung < speed_) {
            below = rung;
        }
    }
    setSpeed(below, virtual_ns);
}

void Pacer::faster(std::int64_t virtual_ns) {
    for (const double rung : speedLadder) {
        if (rung > speed_) {
            setSpeed(rung, virtual_ns);
            return;
        }
    }
}

void Pacer::setSpeed(double speed, std::int64_t virtual_ns) {
    // Read before speed_ changes, with the old pace. Going from x1 to x2 at 10 s of virtual time,
    // the deadline stays put and start_ moves 5 s later.
    const Clock::time_point kept = deadline(virtual_ns);
    speed_ = std::clamp(speed, slowest, fastest);
    start_ = kept - realDuration(virtual_ns);
}

void Pacer::setBoost(double factor, std::int64_t virtual_ns) {
    const Clock::time_point kept = deadline(virtual_ns);
    boost_ = factor;
    start_ = kept - realDuration(virtual_ns);
}

std::string speedText(double speed) {
    // 1 / 0.25 is the whole number 4, which gives x1/4; 1 / 0.75 is not whole, so the decimal is
    // shown.
    const double inverse = 1 / speed;
    if (speed < 1 && inverse == std::round(inverse)) {
        return "x1/" + generalDecimal(inverse, 6);
    }
    return "x" + generalDecimal(speed, 6);
}

std::string speedTitle(double speed) {
    return std::string(windowTitle) + " - speed " + speedText(speed);
}

}  // namespace frondel::live
