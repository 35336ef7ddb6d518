// The PC keyboard's codes for the keys of today's keyboards.
#include "hosts/live/key_map.h"

#include <array>

#include "hosts/live/code_page.h"

namespace frondel::live {

namespace {

using Kind = KeyAction::Kind;

constexpr KeyAction scan(int code) {
    return {Kind::scan, static_cast<std::uint8_t>(code)};
}
constexpr KeyAction character(int code) {
    return {Kind::character, static_cast<std::uint8_t>(code)};
}

// How far `key` lies from `first`, when it lies between `first` and `last`.
std::optional<int> within(Key key, Key first, Key last) {
    if (key < first || key > last) {
        return std::nullopt;
    }
    return static_cast<int>(key) - static_cast<int>(first);
}

bool anyAlt(const KeyPress& press) {
    return press.leftAlt || press.rightAlt;
}

// PC scan codes of the letter keys A to Z.
constexpr std::array<std::uint8_t, 26> letterScans = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                      36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                      31, 20, 22, 47, 17, 45, 21, 44};

std::optional<KeyAction> hotkey(const KeyPress& press) {
    if (anyAlt(press) && press.meaning == Key::enter) {
        return KeyAction{Kind::toggleFullscreen};
    }
    if (press.ctrl && press.place == Key::f11) {
        return KeyAction{Kind::slower};
    }
    if (press.ctrl && press.place == Key::f12) {
        return KeyAction{Kind::faster};
    }
    if (press.ctrl && press.place == Key::f10) {
        return KeyAction{Kind::normalSpeed};
    }
    if ((press.ctrl && press.place == Key::pause) || press.meaning == Key::cancel) {
        return KeyAction{Kind::ctrlBreak};
    }
    if (press.place == Key::pause) {
        return KeyAction{Kind::pause};
    }
    // F1, F2 and F12 alone belong to the host; with Shift, Ctrl or Alt F1 and F2 still reach the
    // game, as F12 does with Shift or Alt.
    const bool plain = !press.ctrl && !press.shift && !anyAlt(press);
    if (plain && press.place == Key::f1) {
        return KeyAction{Kind::help};
    }
    if (plain && press.place == Key::f2) {
        return KeyAction{Kind::hallOfFame};
    }
    if (press.place == Key::printScreen || (plain && press.place == Key::f12)) {
        return KeyAction{Kind::screenshot};
    }
    return std::nullopt;
}

// Scan codes of F1 and of F11 alone, with Shift, with Ctrl and with Alt; F2 to F10 and F12
// follow their first key.
constexpr std::array<int, 4> f1Scans = {59, 84, 94, 104};
constexpr std::array<int, 4> f11Scans = {133, 135, 137, 139};

std::optional<KeyAction> functionKey(const KeyPress& press) {
    const std::size_t level = anyAlt(press) ? 3 : press.ctrl ? 2 : press.shift ? 1 : 0;
    if (const std::optional<int> n = within(press.place, Key::f1, Key::f10)) {
        return scan(f1Scans[level] + *n);
    }
    if (const std::optional<int> n = within(press.place, Key::f11, Key::f12)) {
        return scan(f11Scans[level] + *n);
    }
    return std::nullopt;
}

// The grey cursor block, and the keypad when Num Lock is off, which means the same keys.
std::optional<KeyAction> cursorKey(const KeyPress& press) {
    // Up, Down, Left, Right, Home, End, Page Up, Page Down, Insert, Delete and the keypad's 5.
    constexpr std::array<std::uint8_t, 11> cursorScans = {72, 80, 75, 77, 71, 79,
                                                          73, 81, 82, 83, 76};
    if (const std::optional<int> n = within(press.meaning, Key::up, Key::clear)) {
        return scan(cursorScans[static_cast<std::size_t>(*n)]);
    }
    return std::nullopt;
}

// Alt+letter and Alt+digit. Only the left Alt counts: the right one is AltGr on many layouts,
// which types characters.
std::optional<KeyAction> altKey(const KeyPress& press) {
    if (!press.leftAlt) {
        return std::nullopt;
    }
    if (const std::optional<int> n = within(press.place, Key::a, Key::z)) {
        return scan(letterScans[static_cast<std::size_t>(*n)]);
    }
    if (const std::optional<int> n = within(press.place, Key::digit1, Key::digit0)) {
        return scan(120 + *n);
    }
    return std::nullopt;
}

// Enter, Escape, Backspace and Tab carry control codes; Shift+Tab is a key without a character.
std::optional<KeyAction> controlKey(const KeyPress& press) {
    switch (press.meaning) {
        case Key::enter:
            return character(13);
        case Key::escape:
            return character(escapeCode);
        case Key::backspace:
            return character(8);
        case Key::tab:
            return press.shift ? scan(15) : character(9);
        default:
            break;
    }
    // Ctrl+letter types codes 1 to 26; the letter is the one the layout puts on the key.
    if (press.ctrl && !anyAlt(press)) {
        if (const std::optional<int> n = within(press.meaning, Key::a, Key::z)) {
            return character(1 + *n);
        }
    }
    return std::nullopt;
}

// A character typed with the left Alt is not typed: Alt with the other keys means nothing. A
// character the PC lacks types nothing.
std::optional<KeyAction> typed(const KeyPress& press) {
    if (press.text == 0 || press.leftAlt) {
        return std::nullopt;
    }
    if (const std::optional<std::uint8_t> code = pcCharacterCode(press.text)) {
        return character(*code);
    }
    return std::nullopt;
}

}  // namespace

KeyAction keyAction(const KeyPress& press) {
    for (auto* meaning : {hotkey, functionKey, cursorKey, altKey, controlKey, typed}) {
        if (const std::optional<KeyAction> action = meaning(press)) {
            return *action;
        }
    }
    return {};
}

std::optional<WatchKey> watchKey(const KeyPress& press) {
    if (press.ctrl || anyAlt(press) || press.system) {
        return std::nullopt;
    }
    switch (press.meaning) {
        case Key::escape:
        case Key::q:
            return WatchKey::stop;
        case Key::space:
            return WatchKey::pause;
        case Key::left:
            return WatchKey::back;
        case Key::right:
            return WatchKey::forward;
        case Key::home:
            return WatchKey::start;
        case Key::end:
            return WatchKey::end;
        case Key::f:
            return WatchKey::fastForward;
        default:
            return std::nullopt;
    }
}

void typeScan(Arrivals& arrivals, const ControlKeys& arrows, std::uint8_t scan) {
    constexpr std::uint8_t leftScan = 75;
    constexpr std::uint8_t rightScan = 77;
    if (scan == leftScan && arrows.left != 0) {
        arrivals.key(arrows.left);
    } else if (scan == rightScan && arrows.right != 0) {
        arrivals.key(arrows.right);
    } else {
        arrivals.scan(scan);
    }
}

}  // namespace frondel::live
