#include "hosts/window/gamepad.h"

#include <algorithm>
#include <cstdlib>

namespace frondel::window {

namespace {

constexpr std::chrono::milliseconds repeatDelay_ms{500};
constexpr int repeatRate_hz = 30;
constexpr std::chrono::microseconds repeatPeriod_us{1'000'000 / repeatRate_hz};

// The stick counts as pushed past the first value and as back in the centre below the second,
// so that a stick resting near the threshold does not chatter.
constexpr int stickPushed = 16000;
constexpr int stickCentred = 8000;

}  // namespace

Gamepad::~Gamepad() {
    for (SDL_GameController* controller : controllers_) {
        SDL_GameControllerClose(controller);
    }
}

void Gamepad::handle(const SDL_Event& event, Clock::time_point now) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            attach(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            detach(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN, now);
            break;
        case SDL_CONTROLLERAXISMOTION:
            stick(event.caxis, now);
            break;
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has the focus never arrive.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                release();
            }
            break;
        default:
            break;
    }
}

void Gamepad::attach(int deviceIndex) {
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
        controllers_.push_back(controller);
    }
}

void Gamepad::detach(SDL_JoystickID id) {
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(id);
    const auto found = std::find(controllers_.begin(), controllers_.end(), controller);
    if (controller == nullptr || found == controllers_.end()) {
        return;
    }
    SDL_GameControllerClose(controller);
    controllers_.erase(found);
    release();
}

void Gamepad::button(const SDL_ControllerButtonEvent& event, bool pressed, Clock::time_point now) {
    switch (event.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            padLeft_ = pressed;
            steer(now);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            padRight_ = pressed;
            steer(now);
            break;
        case SDL_CONTROLLER_BUTTON_A:
            if (pressed) {
                type(keys_.start);
            }
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
            if (pressed) {
                type(keys_.quit);
            }
            break;
        default:
            break;
    }
}

void Gamepad::stick(const SDL_ControllerAxisEvent& event, Clock::time_point now) {
    if (event.axis != SDL_CONTROLLER_AXIS_LEFTX) {
        return;
    }
    const int value = event.value;
    if (value <= -stickPushed) {
        stickDirection_ = -1;
    } else if (value >= stickPushed) {
        stickDirection_ = 1;
    } else if (std::abs(value) < stickCentred) {
        stickDirection_ = 0;
    }
    steer(now);
}

// The pad wins over the stick; a new direction types at once and starts its repeat delay.
void Gamepad::steer(Clock::time_point now) {
    const int pad = (padRight_ ? 1 : 0) - (padLeft_ ? 1 : 0);
    const int direction = pad != 0 ? pad : stickDirection_;
    if (direction == held_) {
        return;
    }
    held_ = direction;
    if (held_ != 0) {
        type(held_ < 0 ? keys_.left : keys_.right);
        nextRepeat_ = now + repeatDelay_ms;
    }
}

// One keystroke per due repeat; after a stall the repeat goes on from now instead of typing
// all the missed ones at once.
void Gamepad::repeat(Clock::time_point now) {
    if (held_ == 0 || now < nextRepeat_) {
        return;
    }
    type(held_ < 0 ? keys_.left : keys_.right);
    nextRepeat_ += repeatPeriod_us;
    if (nextRepeat_ <= now) {
        nextRepeat_ = now + repeatPeriod_us;
    }
}

std::optional<Gamepad::Clock::time_point> Gamepad::nextRepeat() const {
    if (held_ == 0) {
        return std::nullopt;
    }
    return nextRepeat_;
}

void Gamepad::type(std::uint8_t code) {
    if (code != 0) {
        arrivals_.key(code);
    }
}

void Gamepad::release() {
    padLeft_ = false;
    padRight_ = false;
    stickDirection_ = 0;
    held_ = 0;
}

}  // namespace frondel::window
