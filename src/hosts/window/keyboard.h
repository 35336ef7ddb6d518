// The window's keyboard as the PC's: key presses and typed text become keystrokes, counted once
// each, in the order they arrived.
#pragma once

#include <SDL_events.h>

#include "hosts/live/arrivals.h"
#include "hosts/live/host_options.h"
#include "hosts/window/keys.h"

namespace frondel::window {

class Keyboard {
  public:
    // The Left and Right arrows type arrows.left and arrows.right, as the gamepad does; where
    // those are 0 the arrows come as their own keystrokes.
    Keyboard(live::Arrivals& arrivals, const ControlKeys& arrows)
        : arrivals_(arrivals), arrows_(arrows) {}

    // Takes one event; returns the window hotkey it pressed, or Kind::none.
    KeyAction::Kind handle(const SDL_Event& event);

  private:
    KeyAction::Kind keyDown(const SDL_KeyboardEvent& event);
    void typed(const SDL_TextInputEvent& event);

    live::Arrivals& arrivals_;
    ControlKeys arrows_;
    // Set by a press of a printable key that was taken as a keystroke or a hotkey: text input
    // that the same press may also deliver (Alt+Q can type "q") comes as the very next event
    // and is dropped.
    bool dropText_ = false;
};

}  // namespace frondel::window
