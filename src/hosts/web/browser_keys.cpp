/*
 * Lists the browser's names for the keys in the order of live::Key, and sorts a key press into
 * what the program is handed, what the page does itself and what stays with the browser. The list
 * is tied to live::Key by position alone, so the two must change together. For a press,
 * live::keyAction gives the meaning first, and the system, Ctrl and left Alt keys can then still
 * leave it to the browser.
 */
#include "hosts/web/browser_keys.h"

#include <array>
#include <string_view>

#include "hosts/web/page_bridge.h"

namespace frondel::web {

namespace {

using live::Key;
using live::KeyAction;

// The digit row and the keypad name their digits in this order, as live::Key does.
constexpr std::string_view digitOrder = "1234567890";

// The names of the keys that are not in a row of keys in order, from Key::keypadPoint on.
constexpr std::array<std::string_view, 20> otherNames = {
    "NumpadDecimal", "ArrowUp",   "ArrowDown", "ArrowLeft", "ArrowRight", "Home",   "End",
    "PageUp",        "PageDown",  "Insert",    "Delete",    "Clear",      "Enter",  "NumpadEnter",
    "Escape",        "Backspace", "Tab",       "Space\t ",  "Pause",      "Cancel",
};
// This catches a key added or removed between keypadPoint and cancel, but not two names swapped,
// which would make one key act as the other.
static_assert(static_cast<int>(Key::cancel) - static_cast<int>(Key::keypadPoint) + 1 ==
              otherNames.size());

// Each name brings its own newline in front, so the text opens with an empty line for Key::other
// and the lines after it keep step with the keys. The line for A is KeyA, a and A, apart by tabs.
std::string names() {
    std::string lines;  // Key::other has none
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        lines += std::string("\nKey") + letter + '\t' + static_cast<char>(letter - 'A' + 'a') +
                 '\t' + letter;
    }
    for (const char digit : digitOrder) {
        lines += std::string("\nDigit") + digit;
    }
    for (int n = 1; n <= 12; ++n) {
        lines += "\nF" + std::to_string(n);
    }
    for (const char digit : digitOrder) {
        lines += std::string("\nNumpad") + digit;
    }
    for (const std::string_view name : otherNames) {
        lines += '\n';
        lines += name;
    }
    return lines + "\nPrintScreen";
}

bool functionKey(Key key) {
    // Holds only as long as f1 to f12 stand together, in order, in live::Key.
    return key >= Key::f1 && key <= Key::f12;
}

PageKeyAnswer input(PageInput::Kind kind, int value = 0) {
    return {PageKeyAnswer::Kind::input, pageInputNumber({kind, static_cast<char32_t>(value)})};
}

}  // namespace

const std::string& browserKeyNames() {
    // Built at the first call and kept, so the reference stays good for later calls.
    static const std::string lines = names();
    return lines;
}

PageKeyAnswer pageKeyAnswer(const live::KeyPress& press) {
    using Kind = KeyAction::Kind;
    const KeyAction action = live::keyAction(press);
    // The action must be known before this test, since Ctrl with the break key passes while Ctrl+R
    // does not. The system key leaves even a break to the browser.
    if (press.system ||
        (press.ctrl && action.kind != Kind::ctrlBreak && !functionKey(press.place))) {
        return {};
    }
    switch (action.kind) {
        case Kind::character:
            // Left Alt turns away only characters; a key whose action is a scan code still reaches
            // the program with Alt held.
            return press.leftAlt ? PageKeyAnswer{} : input(PageInput::Kind::key, action.value);
        case Kind::scan:
            return input(PageInput::Kind::scan, action.value);
        case Kind::ctrlBreak:
            return input(PageInput::Kind::ctrlBreak);
        case Kind::slower:
            return input(PageInput::Kind::slower);
        case Kind::faster:
            return input(PageInput::Kind::faster);
        case Kind::normalSpeed:
            return input(PageInput::Kind::normalSpeed);
        case Kind::toggleFullscreen:
            return {PageKeyAnswer::Kind::fullscreen};
        case Kind::pause:
            return {PageKeyAnswer::Kind::pause};
        case Kind::help:
            return {PageKeyAnswer::Kind::help};
        case Kind::hallOfFame:
            return {PageKeyAnswer::Kind::hallOfFame};
        case Kind::none:
        case Kind::screenshot:
            break;
    }
    return {};
}

}  // namespace frondel::web
