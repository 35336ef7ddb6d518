// The browser's names for the keys, in the words of the one key map (live::KeyPress), and what
// the page makes of a press: the page's script only looks its key events' names up here.
#pragma once

#include <optional>
#include <string>

#include "hosts/live/key_map.h"

namespace frondel::web {

// For each live::Key in order, a line of the names the browser gives it, apart by tabs: its
// KeyboardEvent.code, where the key is, and the KeyboardEvent.key values that are not the code,
// what it means ("a" and "A" for KeyA, "Clear" for the keypad's 5 without Num Lock).
const std::string& browserKeyNames();

// What the page answers to a key press: a page input (page_bridge.h) for the program, one of the
// page's own actions, or nothing, which leaves the key to the browser.
struct PageKeyAnswer {
    enum class Kind : std::uint8_t { browser, input, fullscreen, pause, help, hallOfFame };
    Kind kind = Kind::browser;
    int input = 0;  // pageInputNumber of what the program is handed

    friend bool operator==(const PageKeyAnswer&, const PageKeyAnswer&) = default;
};

// The browser's and the system's own keys stay theirs: the system key with any key, Ctrl with
// any but a function key or Pause (Ctrl+R, Ctrl+W), Alt with keys that type no scan code (Alt+Tab)
// and plain F12, the browser's tools: the page keeps no screenshots.
PageKeyAnswer pageKeyAnswer(const live::KeyPress& press);

}  // namespace frondel::web
