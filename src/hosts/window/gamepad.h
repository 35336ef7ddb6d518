// A gamepad as a second keyboard: left and right type the game's steering keys, repeating while
// held like a held key; the south button and Back type the keys the program gives them.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <chrono>
#include <optional>
#include <vector>

#include "hosts/live/arrivals.h"
#include "hosts/live/host_options.h"

namespace frondel::window {

class Gamepad {
  public:
    using Clock = std::chrono::steady_clock;

    Gamepad(live::Arrivals& arrivals, const ControlKeys& keys) : arrivals_(arrivals), keys_(keys) {}
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    void handle(const SDL_Event& event, Clock::time_point now);
    // Types the repeats of a held direction that are due by `now`.
    void repeat(Clock::time_point now);
    // When the held direction repeats next; nothing while no direction is held.
    std::optional<Clock::time_point> nextRepeat() const;

  private:
    void attach(int deviceIndex);
    void detach(SDL_JoystickID id);
    void button(const SDL_ControllerButtonEvent& event, bool pressed, Clock::time_point now);
    void stick(const SDL_ControllerAxisEvent& event, Clock::time_point now);
    void steer(Clock::time_point now);
    void release();
    void type(std::uint8_t code);

    live::Arrivals& arrivals_;
    ControlKeys keys_;
    std::vector<SDL_GameController*> controllers_;
    bool padLeft_ = false;
    bool padRight_ = false;
    int stickDirection_ = 0;  // -1 left, 0 centre, 1 right
    int held_ = 0;            // the direction that types and repeats
    Clock::time_point nextRepeat_{};
};

}  // namespace frondel::window
