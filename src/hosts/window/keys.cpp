// SDL's names for the keys, in the words of the one key map.
#include "hosts/window/keys.h"

#include <array>

namespace frondel::window {

namespace {

using live::Key;

// `first` plus how far `value` lies from `from`, when it lies between `from` and `to`.
template <typename Value>
std::optional<Key> inRange(Value value, Value from, Value to, Key first) {
    if (value < from || value > to) {
        return std::nullopt;
    }
    // The offset carries over only while Key lists its values in the same unbroken order as SDL:
    // SDLK_c lies 2 after SDLK_a, so it becomes the value 2 after Key::a. Both ends of the range
    // count as inside.
    return static_cast<Key>(static_cast<int>(first) + (value - from));
}

// The keys that are not in a row of keys in order, by what they mean.
std::optional<Key> namedKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_UP:
            return Key::up;
        case SDLK_DOWN:
            return Key::down;
        case SDLK_LEFT:
            return Key::left;
        case SDLK_RIGHT:
            return Key::right;
        case SDLK_HOME:
            return Key::home;
        case SDLK_END:
            return Key::end;
        case SDLK_PAGEUP:
            return Key::pageUp;
        case SDLK_PAGEDOWN:
            return Key::pageDown;
        case SDLK_INSERT:
            return Key::insert;
        case SDLK_DELETE:
            return Key::del;
        case SDLK_RETURN:
        // By meaning the two Enter keys are one; placedKey() still tells them apart.
        case SDLK_KP_ENTER:  // the keypad's Enter means Enter
            return Key::enter;
        case SDLK_ESCAPE:
            return Key::escape;
        case SDLK_BACKSPACE:
            return Key::backspace;
        case SDLK_TAB:
            return Key::tab;
        case SDLK_SPACE:
            return Key::space;
        case SDLK_PAUSE:
            return Key::pause;
        case SDLK_CANCEL:
            return Key::cancel;
        case SDLK_PRINTSCREEN:
            return Key::printScreen;
        default:
            return std::nullopt;
    }
}

// The keys that are not in a row of keys in order, by where they are.
std::optional<Key> placedKey(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_UP:
            return Key::up;
        case SDL_SCANCODE_DOWN:
            return Key::down;
        case SDL_SCANCODE_LEFT:
            return Key::left;
        case SDL_SCANCODE_RIGHT:
            return Key::right;
        case SDL_SCANCODE_HOME:
            return Key::home;
        case SDL_SCANCODE_END:
            return Key::end;
        case SDL_SCANCODE_PAGEUP:
            return Key::pageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::pageDown;
        case SDL_SCANCODE_INSERT:
            return Key::insert;
        case SDL_SCANCODE_DELETE:
            return Key::del;
        case SDL_SCANCODE_RETURN:
            return Key::enter;
        case SDL_SCANCODE_KP_ENTER:
            return Key::keypadEnter;
        case SDL_SCANCODE_ESCAPE:
            return Key::escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::backspace;
        case SDL_SCANCODE_TAB:
            return Key::tab;
        case SDL_SCANCODE_SPACE:
            return Key::space;
        case SDL_SCANCODE_PAUSE:
            return Key::pause;
        case SDL_SCANCODE_CANCEL:
            return Key::cancel;
        case SDL_SCANCODE_PRINTSCREEN:
            return Key::printScreen;
        default:
            return std::nullopt;
    }
}

// The physical position, independent of the keyboard layout and of Num Lock.
Key place(SDL_Scancode scancode) {
    // SDL numbers the digit row 1 to 9 and then 0, so the range ends at SDL_SCANCODE_0 and Key
    // must keep its digits in that order too. The keypad likewise runs 1 to 9, 0, point. The
    // ranges and the single keys do not overlap, so at most one entry holds a key and their order
    // does not matter.
    for (const std::optional<Key> key :
         {inRange(scancode, SDL_SCANCODE_A, SDL_SCANCODE_Z, Key::a),
          inRange(scancode, SDL_SCANCODE_1, SDL_SCANCODE_0, Key::digit1),
          inRange(scancode, SDL_SCANCODE_F1, SDL_SCANCODE_F12, Key::f1),
          inRange(scancode, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_PERIOD, Key::keypad1),
          placedKey(scancode)}) {
        if (key) {
            return *key;
        }
    }
    return Key::other;
}

// What the keypad's keys 1 to 9, 0 and the point mean without Num Lock, in SDL's order.
constexpr std::array<Key, 11> keypadCursor = {Key::end,    Key::down,   Key::pageDown, Key::left,
                                              Key::clear,  Key::right,  Key::home,     Key::up,
                                              Key::pageUp, Key::insert, Key::del};

// What the key stands for under the current layout and Num Lock. On a French layout the key placed
// at Q has the keycode of A, so place() gives Key::q and this gives Key::a.
Key meaning(const SDL_Keysym& key) {
    // The keypad's keys by where they are, whatever keycode the layout gives them.
    if (const std::optional<Key> keypad =
            inRange(key.scancode, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_PERIOD, Key::keypad1)) {
        // Num Lock alone decides here; Shift does not swap the two meanings. Keypad 7 has offset
        // 6: with Num Lock on it stays the keypad's 7, with it off entry 6 of the table makes it
        // Home.
        const bool numLock = (key.mod & KMOD_NUM) != 0;
        // The range above holds eleven scancodes, so the index runs from 0 to 10 and stays inside
        // the table. Widening that range needs a longer table.
        return numLock ? *keypad
                       : keypadCursor[static_cast<std::size_t>(static_cast<int>(*keypad) -
                                                               static_cast<int>(Key::keypad1))];
    }
    // The type is spelled out because key.sym is an integer while SDLK_a is an enumerator, and the
    // compiler could not deduce one Value from both. Digits of the main row and punctuation match
    // nothing here and end as Key::other; their place is still known, and their characters arrive
    // as text input.
    for (const std::optional<Key> named :
         {inRange<SDL_Keycode>(key.sym, SDLK_a, SDLK_z, Key::a),
          inRange<SDL_Keycode>(key.sym, SDLK_F1, SDLK_F12, Key::f1), namedKey(key.sym)}) {
        if (named) {
            return *named;
        }
    }
    return Key::other;
}

}  // namespace

// The Shift, Ctrl and system masks each cover the left and right key together. Alt is kept as two
// flags, so that the key map can treat the right one, which many layouts use as AltGr, differently
// from the left.
live::KeyPress keyPress(const SDL_Keysym& key) {
    return {.place = place(key.scancode),
            .meaning = meaning(key),
            .shift = (key.mod & KMOD_SHIFT) != 0,
            .ctrl = (key.mod & KMOD_CTRL) != 0,
            .leftAlt = (key.mod & KMOD_LALT) != 0,
            .rightAlt = (key.mod & KMOD_RALT) != 0,
            .system = (key.mod & KMOD_GUI) != 0};
}

// Shares keyPress() with watchKey(), so one event reads the same in both maps; the caller chooses
// which map applies.
KeyAction keyAction(const SDL_Keysym& key) {
    return live::keyAction(keyPress(key));
}

std::optional<live::WatchKey> watchKey(const SDL_Keysym& key) {
    return live::watchKey(keyPress(key));
}

}  // namespace frondel::window
