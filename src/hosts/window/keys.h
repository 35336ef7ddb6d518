// A key press in the window in the words of every host a player watches (live::KeyPress), and so
// its meaning by the one key map: a PC keystroke, Ctrl+Break, a key of a watched replay, or one
// of the window's own hotkeys, which never reach the game.
#pragma once

#include <SDL_keyboard.h>

#include <optional>

#include "hosts/live/key_map.h"

namespace frondel::window {

using live::KeyAction;

// Where the key is by SDL's scancode, what it means by SDL's keycode (the keypad's keys mean the
// cursor keys while Num Lock is off), and the modifiers held. Its text, if it types any, comes
// apart as text input.
live::KeyPress keyPress(const SDL_Keysym& key);

// Keys that type a character are left to text input, so that Shift, Caps Lock and the layout
// give what the player typed; this covers the keys without one, and Enter, Escape, Backspace,
// Tab and Ctrl+letter, whose control codes text input does not deliver.
KeyAction keyAction(const SDL_Keysym& key);

std::optional<live::WatchKey> watchKey(const SDL_Keysym& key);

}  // namespace frondel::window
