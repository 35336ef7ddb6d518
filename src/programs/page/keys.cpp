// The page's key events reach the one key map here: the page's script hands over the keys its
// event names (by their lines in browserKeyNames) and the modifiers held, and is told what the
// press does.
#include <emscripten.h>

#include "hosts/web/browser_keys.h"

namespace {

using frondel::live::Key;

Key keyOf(int line) {
    return line > 0 && line < frondel::live::keyCount ? static_cast<Key>(line) : Key::other;
}

// `text` is the character the press types, 0 for none. AltGr counts as no modifier: the
// characters it types are what the page is told.
frondel::live::KeyPress pressOf(int place, int meaning, int shift, int ctrl, int alt, int system,
                                int text) {
    return {.place = keyOf(place),
            .meaning = keyOf(meaning),
            .shift = shift != 0,
            .ctrl = ctrl != 0,
            .leftAlt = alt != 0,
            .system = system != 0,
            .text = text > 0 ? static_cast<char32_t>(text) : 0};
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* frondel_key_names() {
    return frondel::web::browserKeyNames().c_str();
}

// The page input to hand the program (0 or more), or what the page does itself: -1 leaves the
// key to the browser, -2 toggles the full screen, -3 pauses, -4 shows the help, -5 the hall of
// fame.
extern "C" EMSCRIPTEN_KEEPALIVE int frondel_key(int place, int meaning, int shift, int ctrl,
                                                int alt, int system, int text) {
    using Kind = frondel::web::PageKeyAnswer::Kind;
    const frondel::web::PageKeyAnswer answer =
        frondel::web::pageKeyAnswer(pressOf(place, meaning, shift, ctrl, alt, system, text));
    switch (answer.kind) {
        case Kind::input:
            return answer.input;
        case Kind::fullscreen:
            return -2;
        case Kind::pause:
            return -3;
        case Kind::help:
            return -4;
        case Kind::hallOfFame:
            return -5;
        case Kind::browser:
            break;
    }
    return -1;
}

// The watched replay's key (live::WatchKey) the press is, or -1 for none.
extern "C" EMSCRIPTEN_KEEPALIVE int frondel_watch_key(int place, int meaning, int shift, int ctrl,
                                                      int alt, int system) {
    const std::optional<frondel::live::WatchKey> key =
        frondel::live::watchKey(pressOf(place, meaning, shift, ctrl, alt, system, 0));
    return key ? static_cast<int>(*key) : -1;
}
