// What a key press means, for every host a player watches: a PC keystroke, Ctrl+Break, a key of
// a watched replay, or one of the host's own actions, which never reach the game. The window and
// the page each describe a press in the same words (KeyPress) and this one map gives it its
// meaning, so that both type the same codes.
#pragma once

#include <cstdint>
#include <optional>

#include "hosts/live/arrivals.h"
#include "hosts/live/host_options.h"
#include "hosts/live/play.h"

namespace frondel::live {

// The keys of today's keyboards that mean something here. Letters, digits, function keys and the
// keypad come in order.
enum class Key : std::uint8_t {
    other,
    // clang-format off
    a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
    digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9, digit0,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    keypad1, keypad2, keypad3, keypad4, keypad5, keypad6, keypad7, keypad8, keypad9, keypad0,
    keypadPoint,
    // clang-format on
    up,
    down,
    left,
    right,
    home,
    end,
    pageUp,
    pageDown,
    insert,
    del,
    clear,  // the keypad's 5 without Num Lock
    enter,
    keypadEnter,  // a place only: it means Enter
    escape,
    backspace,
    tab,
    space,
    pause,
    cancel,  // what some keyboards send for Ctrl+Pause
    printScreen,
};
inline constexpr int keyCount = static_cast<int>(Key::printScreen) + 1;

// A key pressed, as any host sees it. Its place decides the PC's scan code (the PC sends one per
// key position, so Alt+letter and the function keys go by where the key is); its meaning on the
// player's layout decides Enter, Escape, Ctrl+letter, the cursor keys (the keypad's with Num
// Lock off among them) and a watched replay's keys.
struct KeyPress {
    Key place = Key::other;
    Key meaning = Key::other;
    bool shift = false;
    bool ctrl = false;
    bool leftAlt = false;
    bool rightAlt = false;  // AltGr on many layouts, which types characters
    bool system = false;    // Super, the Windows key, Command
    // The character the press types, where the host learns it with the press (the page); 0 where
    // it comes apart as text input (the window).
    char32_t text = 0;

    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

struct KeyAction {
    enum class Kind : std::uint8_t {
        none,  // a modifier, or a key that means nothing here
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
    std::uint8_t value = 0;  // the PC character code or the PC scan code

    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

KeyAction keyAction(const KeyPress& press);

// The keys of a watched replay (WatchKey), by their meaning on the layout. Only presses without
// Ctrl, Alt or the system key count: with them a key keeps its meaning as a hotkey.
std::optional<WatchKey> watchKey(const KeyPress& press);

// A scan code typed: the game reads the arrows' keystrokes as keys without a character, which
// steer nothing, so the Left and Right arrows type `arrows.left` and `arrows.right` instead
// (where those are not 0). What is handed over is what the game is given, so a replay holds the
// keys they type.
void typeScan(Arrivals& arrivals, const ControlKeys& arrows, std::uint8_t scan);

}  // namespace frondel::live
