// The PC keyboard's codes for the keys of today's keyboards. Positions count, not labels: the PC
// sends a scan code per key position, so Alt+letter and the keypad go by SDL's scancodes.
#include "hosts/window/keys.h"

#include <array>
#include <optional>

namespace frondel::window {

namespace {

using Kind = KeyAction::Kind;

constexpr KeyAction scan(int code) {
    return {Kind::scan, static_cast<std::uint8_t>(code)};
}
constexpr KeyAction character(int code) {
    return {Kind::character, static_cast<std::uint8_t>(code)};
}

// PC scan codes of the letter keys A to Z.
constexpr std::array<std::uint8_t, 26> letterScans = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                      36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                      31, 20, 22, 47, 17, 45, 21, 44};

bool held(const SDL_Keysym& key, int modifiers) {
    return (key.mod & modifiers) != 0;
}

std::optional<KeyAction> hotkey(const SDL_Keysym& key) {
    const bool ctrl = held(key, KMOD_CTRL);
    if (held(key, KMOD_ALT) && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) {
        return KeyAction{Kind::toggleFullscreen};
    }
    if (ctrl && key.scancode == SDL_SCANCODE_F11) {
        return KeyAction{Kind::slower};
    }
    if (ctrl && key.scancode == SDL_SCANCODE_F12) {
        return KeyAction{Kind::faster};
    }
    if (ctrl && key.scancode == SDL_SCANCODE_F10) {
        return KeyAction{Kind::normalSpeed};
    }
    if ((ctrl && key.scancode == SDL_SCANCODE_PAUSE) || key.sym == SDLK_CANCEL) {
        return KeyAction{Kind::ctrlBreak};
    }
    if (key.scancode == SDL_SCANCODE_PAUSE) {
        return KeyAction{Kind::pause};
    }
    // F1, F2 and F12 alone belong to the window; with Shift or Alt they still reach the game.
    const bool plain = !held(key, KMOD_CTRL | KMOD_SHIFT | KMOD_ALT);
    if (plain && key.scancode == SDL_SCANCODE_F1) {
        return KeyAction{Kind::help};
    }
    if (plain && key.scancode == SDL_SCANCODE_F2) {
        return KeyAction{Kind::hallOfFame};
    }
    if (key.scancode == SDL_SCANCODE_PRINTSCREEN || (plain && key.scancode == SDL_SCANCODE_F12)) {
        return KeyAction{Kind::screenshot};
    }
    return std::nullopt;
}

// Scan codes of F1 and of F11 alone, with Shift, with Ctrl and with Alt; F2 to F10 and F12
// follow their first key.
constexpr std::array<int, 4> f1Scans = {59, 84, 94, 104};
constexpr std::array<int, 4> f11Scans = {133, 135, 137, 139};

std::optional<KeyAction> functionKey(const SDL_Keysym& key) {
    const std::size_t level = held(key, KMOD_ALT)     ? 3
                              : held(key, KMOD_CTRL)  ? 2
                              : held(key, KMOD_SHIFT) ? 1
                                                      : 0;
    if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F10) {
        return scan(f1Scans[level] + (key.scancode - SDL_SCANCODE_F1));
    }
    if (key.scancode == SDL_SCANCODE_F11 || key.scancode == SDL_SCANCODE_F12) {
        return scan(f11Scans[level] + (key.scancode - SDL_SCANCODE_F11));
    }
    return std::nullopt;
}

// The grey cursor block, and the keypad when Num Lock is off.
std::optional<KeyAction> cursorKey(const SDL_Keysym& key) {
    const bool keypad = !held(key, KMOD_NUM);
    switch (key.scancode) {
        case SDL_SCANCODE_UP:
            return scan(72);
        case SDL_SCANCODE_LEFT:
            return scan(75);
        case SDL_SCANCODE_RIGHT:
            return scan(77);
        case SDL_SCANCODE_DOWN:
            return scan(80);
        case SDL_SCANCODE_HOME:
            return scan(71);
        case SDL_SCANCODE_END:
            return scan(79);
        case SDL_SCANCODE_PAGEUP:
            return scan(73);
        case SDL_SCANCODE_PAGEDOWN:
            return scan(81);
        case SDL_SCANCODE_INSERT:
            return scan(82);
        case SDL_SCANCODE_DELETE:
            return scan(83);
        default:
            break;
    }
    if (keypad && key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_PERIOD) {
        // Keypad 1 to 9, 0 and the point, in SDL's order.
        constexpr std::array<std::uint8_t, 11> keypadScans = {79, 80, 81, 75, 76, 77,
                                                              71, 72, 73, 82, 83};
        return scan(keypadScans[key.scancode - SDL_SCANCODE_KP_1]);
    }
    return std::nullopt;
}

// Enter, Escape, Backspace and Tab carry control codes; Shift+Tab is a key without a character.
std::optional<KeyAction> controlKey(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return character(13);
        case SDLK_ESCAPE:
            return character(27);
        case SDLK_BACKSPACE:
            return character(8);
        case SDLK_TAB:
            return held(key, KMOD_SHIFT) ? scan(15) : character(9);
        default:
            break;
    }
    // Ctrl+letter types codes 1 to 26; the letter is the one the layout puts on the key.
    if (held(key, KMOD_CTRL) && !held(key, KMOD_ALT) && key.sym >= SDLK_a && key.sym <= SDLK_z) {
        return character(1 + key.sym - SDLK_a);
    }
    return std::nullopt;
}

// Alt+letter and Alt+digit. Only the left Alt counts: the right one is AltGr on many layouts,
// which types characters.
std::optional<KeyAction> altKey(const SDL_Keysym& key) {
    if (!held(key, KMOD_LALT)) {
        return std::nullopt;
    }
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
        return scan(letterScans[key.scancode - SDL_SCANCODE_A]);
    }
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_0) {
        return scan(120 + (key.scancode - SDL_SCANCODE_1));
    }
    return std::nullopt;
}

}  // namespace

std::optional<live::WatchKey> watchKey(const SDL_Keysym& key) {
    using live::WatchKey;
    if (held(key, KMOD_CTRL | KMOD_ALT | KMOD_GUI)) {
        return std::nullopt;
    }
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_q:
            return WatchKey::stop;
        case SDLK_SPACE:
            return WatchKey::pause;
        case SDLK_LEFT:
            return WatchKey::back;
        case SDLK_RIGHT:
            return WatchKey::forward;
        case SDLK_HOME:
            return WatchKey::start;
        case SDLK_END:
            return WatchKey::end;
        case SDLK_f:
            return WatchKey::fastForward;
        default:
            return std::nullopt;
    }
}

KeyAction keyAction(const SDL_Keysym& key) {
    for (auto* meaning : {hotkey, functionKey, cursorKey, altKey, controlKey}) {
        if (const std::optional<KeyAction> action = meaning(key)) {
            return *action;
        }
    }
    return {};
}

}  // namespace frondel::window
