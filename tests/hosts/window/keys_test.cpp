// What the window makes of a key pressed and of text typed: PC keystrokes, hotkeys, PC codes.
#include "hosts/window/keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hosts/live/code_page.h"

namespace frondel {
namespace {

using window::KeyAction;
using Kind = KeyAction::Kind;

// The scancode is the key's position on the keyboard and the sym its meaning on the current
// layout. The tests below set them apart where it matters which of the two is used.
SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    return {scancode, sym, mod, 0};
}

// An action of {} means the press gives nothing by itself. Kinds listed without a value expect the
// default one.
struct KeyCase {
    SDL_Keysym key;
    KeyAction action;
};

// Plain letters give nothing here because their characters arrive as typed text; acting on both
// would count one press twice. The keypad follows the same rule: 4 is the left arrow, 75, without
// Num Lock, and nothing with it, when it types a digit.
TEST(WindowKeys, PressesBecomePcKeystrokesOrHotkeys) {
    // Alt with a letter goes by position: the key at Q gives 16 even where the layout calls it a.
    // Only the left Alt does so, as the right one serves many layouts for typing characters.
    // Function keys run in sequence: plain F3 to F10 are 58 plus the number, so F3 is 61 and F10
    // is 68, and with Shift F1 is 84 and F2 is 85. F11 is outside the sequence at 133. A modifier
    // can also turn a hotkey back into a keystroke: F12 alone takes a screenshot, with Shift it is
    // 136, with Alt 140, and with Ctrl it is a different hotkey.
    const std::vector<KeyCase> cases = {
        {keysym(SDL_SCANCODE_O, SDLK_o), {}},
        {keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), {}},
        {keysym(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), {}},
        {keysym(SDL_SCANCODE_UP, SDLK_UP), {Kind::scan, 72}},
        {keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), {Kind::scan, 75}},
        {keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), {Kind::scan, 77}},
        {keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), {Kind::scan, 80}},
        {keysym(SDL_SCANCODE_HOME, SDLK_HOME), {Kind::scan, 71}},
        {keysym(SDL_SCANCODE_END, SDLK_END), {Kind::scan, 79}},
        {keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), {Kind::scan, 73}},
        {keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), {Kind::scan, 81}},
        {keysym(SDL_SCANCODE_INSERT, SDLK_INSERT), {Kind::scan, 82}},
        {keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), {Kind::scan, 83}},
        {keysym(SDL_SCANCODE_KP_4, SDLK_KP_4), {Kind::scan, 75}},
        {keysym(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM), {}},
        {keysym(SDL_SCANCODE_F1, SDLK_F1), {Kind::help}},
        {keysym(SDL_SCANCODE_F2, SDLK_F2), {Kind::hallOfFame}},
        {keysym(SDL_SCANCODE_F2, SDLK_F2, KMOD_LSHIFT), {Kind::scan, 85}},
        {keysym(SDL_SCANCODE_F3, SDLK_F3), {Kind::scan, 61}},
        {keysym(SDL_SCANCODE_F10, SDLK_F10), {Kind::scan, 68}},
        {keysym(SDL_SCANCODE_F11, SDLK_F11), {Kind::scan, 133}},
        {keysym(SDL_SCANCODE_F12, SDLK_F12), {Kind::screenshot}},
        {keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LSHIFT), {Kind::scan, 136}},
        {keysym(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN), {Kind::screenshot}},
        {keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT), {Kind::scan, 84}},
        {keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT), {Kind::scan, 140}},
        {keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT), {Kind::scan, 16}},
        {keysym(SDL_SCANCODE_M, SDLK_m, KMOD_LALT), {Kind::scan, 50}},
        {keysym(SDL_SCANCODE_Q, SDLK_a, KMOD_LALT), {Kind::scan, 16}},
        {keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT), {}},
        {keysym(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), {Kind::scan, 120}},
        {keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), {Kind::character, 13}},
        {keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), {Kind::character, 13}},
        {keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), {Kind::character, 27}},
        {keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), {Kind::character, 8}},
        {keysym(SDL_SCANCODE_TAB, SDLK_TAB), {Kind::character, 9}},
        {keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), {Kind::scan, 15}},
        {keysym(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), {Kind::character, 3}},
        {keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), {Kind::ctrlBreak}},
        {keysym(SDL_SCANCODE_CANCEL, SDLK_CANCEL), {Kind::ctrlBreak}},
        {keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), {Kind::toggleFullscreen}},
        {keysym(SDL_SCANCODE_F11, SDLK_F11, KMOD_RCTRL), {Kind::slower}},
        {keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL), {Kind::faster}},
        {keysym(SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL), {Kind::normalSpeed}},
        {keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE), {Kind::pause}},
    };
    for (const KeyCase& c : cases) {
        const KeyAction action = window::keyAction(c.key);
        // The value is compared for every kind, so a hotkey must leave it at its default. The
        // message names only the key, not its modifiers, so rows such as the several for F12 look
        // alike in a failure.
        EXPECT_EQ(action.kind, c.action.kind) << SDL_GetScancodeName(c.key.scancode);
        EXPECT_EQ(action.value, c.action.value) << SDL_GetScancodeName(c.key.scancode);
    }
}

// While a replay is watched, by the key's meaning on the layout; with Ctrl or Alt a key is a
// hotkey or a keystroke again.
TEST(WindowKeys, AWatchedReplayHasKeysOfItsOwn) {
    using live::WatchKey;
    // No value means the key has no meaning of its own while watching. The lookup goes by the sym,
    // unlike Alt with a letter above: position A with sym q stops the replay. Shift makes no
    // difference, while Ctrl or Alt takes the meaning away.
    const std::vector<std::pair<SDL_Keysym, std::optional<WatchKey>>> cases = {
        {keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), WatchKey::stop},
        {keysym(SDL_SCANCODE_Q, SDLK_q), WatchKey::stop},
        {keysym(SDL_SCANCODE_A, SDLK_q, KMOD_LSHIFT), WatchKey::stop},  // AZERTY, Shift
        {keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), WatchKey::pause},
        {keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), WatchKey::back},
        {keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), WatchKey::forward},
        {keysym(SDL_SCANCODE_HOME, SDLK_HOME), WatchKey::start},
        {keysym(SDL_SCANCODE_END, SDLK_END), WatchKey::end},
        {keysym(SDL_SCANCODE_F, SDLK_f), WatchKey::fastForward},
        {keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL), std::nullopt},
        {keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LALT), std::nullopt},
        {keysym(SDL_SCANCODE_P, SDLK_p), std::nullopt},
        {keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE), std::nullopt},  // a hotkey, watched or not
    };
    for (const auto& [key, meaning] : cases) {
        // The modifiers are printed too, because Q and Ctrl+Q share a name but expect different
        // answers.
        EXPECT_EQ(window::watchKey(key), meaning) << SDL_GetKeyName(key.sym) << " " << key.mod;
    }
}

// The input is UTF-8 and each character becomes one code or none. For example, C3 A9 decodes to
// U+00E9, which is code 130. What has no code, or is not valid UTF-8, is dropped without stopping
// the rest.
TEST(WindowText, TypedTextBecomesPcCharacterCodes) {
    // In a C++ literal a \x escape takes in all the hex digits that follow it, so the letter after
    // one must not be a digit or a to f; the o and p used here end the escape.
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
        {"o", {'o'}},
        {"O", {'O'}},
        {"op i", {'o', 'p', ' ', 'i'}},
        {"\xC3\xA9", {130}},           // e acute
        {"\xC3\x89", {144}},           // E acute
        {"\xC3\x9F", {225}},           // sharp s
        {"\xC2\xA0", {255}},           // no-break space
        {"\xE2\x96\x91", {176}},       // light shade
        {"\xE2\x82\xAC", {}},          // the euro sign: the PC has none
        {"\xF0\x9F\x99\x82o", {'o'}},  // an emoji is left out, what follows is kept
        {"\xC3", {}},                  // a cut sequence
        {"\xA9p", {'p'}},              // a stray continuation byte
    };
    for (const auto& [text, codes] : cases) {
        EXPECT_EQ(live::typedCodes(text), codes) << text;
    }
}

}  // namespace
}  // namespace frondel
