// What a key press in the window means: a PC keystroke, Ctrl+Break, or one of the window's own
// hotkeys, which never reach the game.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <optional>

#include "hosts/live/play.h"

namespace frondel::window {

struct KeyAction {
    enum class Kind : std::uint8_t {
        none,  // a modifier, or a key that types a character (that comes as text input)
        character,
        scan,
        ctrlBreak,
        toggleFullscreen,
        slower,
        faster,
        normalSpeed,
        pause,
        help,
        hallOfFame,
        screenshot,
    };
    Kind kind = Kind::none;
    std::uint8_t value = 0;  // the character code or the PC scan code

    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

// Keys that type a character are left to text input, so that Shift, Caps Lock and the layout
// give what the player typed; this covers the keys without one, and Enter, Escape, Backspace,
// Tab and Ctrl+letter, whose control codes text input does not deliver.
KeyAction keyAction(const SDL_Keysym& key);

// The keys of a watched replay (live::WatchKey). Only plain presses count: with Ctrl or Alt the
// key keeps its meaning as a hotkey.
std::optional<live::WatchKey> watchKey(const SDL_Keysym& key);

}  // namespace frondel::window
