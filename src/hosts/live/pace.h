// Keeps the game's virtual clock in step with real time. Deadlines are absolute (a start plus
// virtual time divided by the speed), so short sleeps that overshoot never add up to drift.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace frondel::live {

class Pacer {
  public:
    using Clock = std::chrono::steady_clock;

    // The range of --speed and of the speed keys.
    static constexpr double slowest = 0.01;
    static constexpr double fastest = 100.0;
    // Behind by more than this, the game is not made to race: the lost time is let go.
    static constexpr std::chrono::milliseconds stallLimit_ms{100};

    Pacer(double speed, Clock::time_point start);

    // When real time reaches virtual time `virtual_ns`.
    Clock::time_point deadline(std::int64_t virtual_ns) const;

    // After a stall (the window dragged, the machine suspended) `virtual_ns` is taken to fall now.
    void forgiveStall(std::int64_t virtual_ns, Clock::time_point now);

    // Real time stood still while virtual time did (a pause): `virtual_ns` falls now.
    void holdAt(std::int64_t virtual_ns, Clock::time_point now);

    // The next speed down or up the ladder, from wherever the speed stands, or the normal one;
    // the deadline of `virtual_ns` stays.
    void slower(std::int64_t virtual_ns);
    void faster(std::int64_t virtual_ns);
    void normal(std::int64_t virtual_ns) { setSpeed(1.0, virtual_ns); }

    double speed() const { return speed_; }

    // Fast-forward while watching: the speed is multiplied by `factor` (1 when let go) on top of
    // the ladder's; the deadline of `virtual_ns` stays.
    void setBoost(double factor, std::int64_t virtual_ns);

  private:
    void setSpeed(double speed, std::int64_t virtual_ns);
    Clock::duration realDuration(std::int64_t virtual_ns) const;

    double speed_;
    double boost_ = 1;
    Clock::time_point start_;
};

// The speeds the speed keys step through, slowest first; x1 is among them, so that stepping back
// always lands on it.
inline constexpr std::array<double, 16> speedLadder = {0.01, 0.02, 0.05, 0.1, 0.25, 0.5, 0.75, 1,
                                                       1.5,  2,    4,    8,   16,   32,  64,   100};

// A speed as shown to the player: "x2", "x1.5", "x1/4", "x0.75".
std::string speedText(double speed);

// The window title while a new speed is shown: "FRONDEL 3 - speed x2", "... x1/4".
std::string speedTitle(double speed);

}  // namespace frondel::live
