// What a key press in the window means: a PC keystroke, Ctrl+Break, or one of the window's own
// hotkeys, which never reach the game.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <optional>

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

// The keys of a watched replay, which take the place of the game's keys.
enum class WatchKey : std::uint8_t { stop, pause, back, forward, start, end, fastForward };

// Esc and q stop, Space pauses (as Pause does), Left and Right seek back and forward, Home and
// End go to the start and the end, F fast-forwards while held. Only plain presses count: with
// Ctrl or Alt the key keeps its meaning as a hotkey.
std::optional<WatchKey> watchKey(const SDL_Keysym& key);

}  // namespace frondel::window
