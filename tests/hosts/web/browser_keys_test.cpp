// The page's keys against the window's: the same physical key, as SDL and as the browser name it,
// is the same press to the one key map and so types the same code; and what the page leaves to
// the browser.
#include "hosts/web/browser_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/web/page_bridge.h"
#include "hosts/window/keys.h"

namespace frondel {
namespace {

using live::Key;
using live::KeyPress;
using web::PageInput;
using web::PageKeyAnswer;

// The browser's names, looked up as the page's script looks them up.
Key browserKey(const std::string& name) {
    // The number of a line in the list is the value of its Key, so the list must keep the order of
    // the enum: a line left out would shift every key after it.
    std::map<std::string, int> lines;
    std::istringstream names(web::browserKeyNames());
    std::string line;
    for (int number = 0; std::getline(names, line); ++number) {
        std::istringstream each(line);
        // A line may hold several names for one key, parted by tabs. An empty line adds no name
        // but still counts, which keeps the numbers of the later lines right.
        for (std::string one; std::getline(each, one, '\t');) {
            // emplace keeps the first entry, so a name that stood on two lines would belong to the
            // earlier key.
            lines.emplace(one, number);
        }
    }
    const auto found = lines.find(name);
    return found == lines.end() ? Key::other : static_cast<Key>(found->second);
}

// One bit each, so that they can be combined. The enum is unscoped because the helpers mix its
// values with a plain unsigned without casts.
enum Held : unsigned { none = 0, shift = 1, ctrl = 2, alt = 4 };

// A key event of the page: its code, its key and the modifiers held; AltGr is never among them.
KeyPress browserPress(const std::string& code, const std::string& key, unsigned held = none) {
    // The code says where the key sits and the key what the layout makes of it: on AZERTY "KeyQ"
    // comes with "a". The text stays unset; a test that needs a typed character adds it.
    return {.place = browserKey(code),
            .meaning = browserKey(key),
            .shift = (held & shift) != 0,
            .ctrl = (held & ctrl) != 0,
            .leftAlt = (held & alt) != 0};
}

// Builds the key event as SDL would report it. Held modifiers become their left-hand keys, to
// match leftAlt on the page's side, and more adds states such as Num Lock that Held has no bit
// for.
SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, unsigned held = none,
                  Uint16 more = KMOD_NONE) {
    Uint16 mod = more;
    mod |= (held & shift) != 0 ? KMOD_LSHIFT : 0;
    mod |= (held & ctrl) != 0 ? KMOD_LCTRL : 0;
    mod |= (held & alt) != 0 ? KMOD_LALT : 0;
    return {scancode, sym, mod, 0};
}

// One physical press told twice. The window's keysym already carries its modifiers, so held
// repeats them for the page and both must be given alike.
struct SameKey {
    SDL_Keysym window;
    std::string code;
    std::string key;
    unsigned held = none;
};

TEST(BrowserKeys, ThePageAndTheWindowDescribeTheSameKeysAlike) {
    // The keypad rows are without Num Lock: the browser then names keypad 4 "ArrowLeft" while SDL
    // still says SDLK_KP_4, and the two must still come out as equal presses.
    const std::vector<SameKey> cases = {
        {keysym(SDL_SCANCODE_O, SDLK_o), "KeyO", "o"},
        {keysym(SDL_SCANCODE_O, SDLK_o, shift), "KeyO", "O", shift},
        {keysym(SDL_SCANCODE_Q, SDLK_a), "KeyQ", "a"},  // AZERTY
        {keysym(SDL_SCANCODE_Q, SDLK_q, alt), "KeyQ", "q", alt},
        {keysym(SDL_SCANCODE_C, SDLK_c, ctrl), "KeyC", "c", ctrl},
        {keysym(SDL_SCANCODE_1, SDLK_1, alt), "Digit1", "1", alt},
        {keysym(SDL_SCANCODE_0, SDLK_0, alt), "Digit0", "0", alt},
        {keysym(SDL_SCANCODE_F1, SDLK_F1), "F1", "F1"},
        {keysym(SDL_SCANCODE_F5, SDLK_F5, ctrl), "F5", "F5", ctrl},
        {keysym(SDL_SCANCODE_F10, SDLK_F10, ctrl), "F10", "F10", ctrl},
        {keysym(SDL_SCANCODE_F11, SDLK_F11, shift), "F11", "F11", shift},
        {keysym(SDL_SCANCODE_F12, SDLK_F12, alt), "F12", "F12", alt},
        {keysym(SDL_SCANCODE_UP, SDLK_UP), "ArrowUp", "ArrowUp"},
        {keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), "ArrowDown", "ArrowDown"},
        {keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), "ArrowLeft", "ArrowLeft"},
        {keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT, alt), "ArrowRight", "ArrowRight", alt},
        {keysym(SDL_SCANCODE_HOME, SDLK_HOME), "Home", "Home"},
        {keysym(SDL_SCANCODE_END, SDLK_END), "End", "End"},
        {keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), "PageUp", "PageUp"},
        {keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), "PageDown", "PageDown"},
        {keysym(SDL_SCANCODE_INSERT, SDLK_INSERT), "Insert", "Insert"},
        {keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), "Delete", "Delete"},
        {keysym(SDL_SCANCODE_KP_4, SDLK_KP_4), "Numpad4", "ArrowLeft"},
        {keysym(SDL_SCANCODE_KP_5, SDLK_KP_5), "Numpad5", "Clear"},
        {keysym(SDL_SCANCODE_KP_0, SDLK_KP_0), "Numpad0", "Insert"},
        {keysym(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), "NumpadDecimal", "Delete"},
        {keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), "NumpadEnter", "Enter"},
        {keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, alt), "Enter", "Enter", alt},
        {keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), "Escape", "Escape"},
        {keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), "Backspace", "Backspace"},
        {keysym(SDL_SCANCODE_TAB, SDLK_TAB, shift), "Tab", "Tab", shift},
        {keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), "Space", " "},
        {keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE), "Pause", "Pause"},
        {keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, ctrl), "Pause", "Pause", ctrl},
        {keysym(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN), "PrintScreen", "PrintScreen"},
    };
    for (const SameKey& c : cases) {
        const KeyPress window = window::keyPress(c.window);
        const KeyPress page = browserPress(c.code, c.key, c.held);
        // The whole press is compared first; the two checks after it show whether a difference
        // would reach the game's keys or the viewer's.
        EXPECT_EQ(window, page) << c.code << " " << c.key << " held " << c.held;
        EXPECT_EQ(live::keyAction(window), live::keyAction(page)) << c.code << " " << c.key;
        EXPECT_EQ(live::watchKey(window), live::watchKey(page)) << c.code << " " << c.key;
    }
}

// The keypad types digits with Num Lock on: the window hears them as text input, the page by the
// key's text, and neither names a cursor key.
TEST(BrowserKeys, TheKeypadWithNumLockNamesNoCursorKey) {
    // SDL gives the same sym with and without Num Lock, so KMOD_NUM alone tells the digit from the
    // cursor key here.
    EXPECT_EQ(window::keyPress(keysym(SDL_SCANCODE_KP_4, SDLK_KP_4, none, KMOD_NUM)).meaning,
              Key::keypad4);
    // "4" is not among the listed names, so the lookup falls back to Key::other and the press by
    // itself leads to no action.
    EXPECT_EQ(browserPress("Numpad4", "4").meaning, Key::other);
    EXPECT_EQ(live::keyAction(browserPress("Numpad4", "4")), live::KeyAction{});
}

// The expected answer for a key that goes to the game or its host. The number is packed by
// pageInputNumber itself, so these tests don't fix its layout; kinds that carry no value keep 0.
// The cast is needed because braces refuse to narrow an int variable to char32_t.
PageKeyAnswer input(PageInput::Kind kind, int value = 0) {
    return {PageKeyAnswer::Kind::input, web::pageInputNumber({kind, static_cast<char32_t>(value)})};
}

struct PageCase {
    std::string name;
    KeyPress press;
    PageKeyAnswer answer;
};

// An empty answer means that the page doesn't take the key and the browser may act on it.
TEST(BrowserKeys, ThePageLeavesTheBrowsersKeysToIt) {
    using Kind = PageKeyAnswer::Kind;
    KeyPress typedO = browserPress("KeyO", "o");
    // The character travels in text, apart from the key's name, and has to be set by hand. The
    // euro sign below is set the same way, yet gets an empty answer because the PC has no code for
    // it.
    typedO.text = U'o';
    KeyPress typedEuro = browserPress("KeyE", "\u20ac");
    typedEuro.text = U'\u20ac';
    KeyPress system = browserPress("KeyR", "r");
    system.system = true;
    // Keys that give a character go as Kind::key with its code, such as 13 for Enter; those
    // without one go as Kind::scan, such as 75 for the left arrow. Modifiers can change the whole
    // answer: F12 alone is the browser's, with Ctrl it is faster; F1 alone opens the help, with
    // Ctrl it goes to the game.
    const std::vector<PageCase> cases = {
        {"o", typedO, input(PageInput::Kind::key, 'o')},
        {"a character the PC lacks", typedEuro, {}},
        {"Enter", browserPress("Enter", "Enter"), input(PageInput::Kind::key, 13)},
        {"the left arrow", browserPress("ArrowLeft", "ArrowLeft"),
         input(PageInput::Kind::scan, 75)},
        {"Alt+Q", browserPress("KeyQ", "q", alt), input(PageInput::Kind::scan, 16)},
        {"Ctrl+F1", browserPress("F1", "F1", ctrl), input(PageInput::Kind::scan, 94)},
        {"Ctrl+Pause", browserPress("Pause", "Pause", ctrl), input(PageInput::Kind::ctrlBreak)},
        {"Ctrl+F11", browserPress("F11", "F11", ctrl), input(PageInput::Kind::slower)},
        {"Ctrl+F12", browserPress("F12", "F12", ctrl), input(PageInput::Kind::faster)},
        {"Ctrl+F10", browserPress("F10", "F10", ctrl), input(PageInput::Kind::normalSpeed)},
        {"Alt+Enter", browserPress("Enter", "Enter", alt), {Kind::fullscreen}},
        {"Pause", browserPress("Pause", "Pause"), {Kind::pause}},
        {"F1", browserPress("F1", "F1"), {Kind::help}},
        {"F12, the browser's tools", browserPress("F12", "F12"), {}},
        {"Print Screen", browserPress("PrintScreen", "PrintScreen"), {}},
        {"Ctrl+C, the browser's copy", browserPress("KeyC", "c", ctrl), {}},
        {"Ctrl+left", browserPress("ArrowLeft", "ArrowLeft", ctrl), {}},
        {"Alt+Tab", browserPress("Tab", "Tab", alt), {}},
        {"Alt+Escape", browserPress("Escape", "Escape", alt), {}},
        {"the system key", system, {}},
        {"Shift alone", browserPress("ShiftLeft", "Shift", shift), {}},
    };
    for (const PageCase& c : cases) {
        EXPECT_EQ(web::pageKeyAnswer(c.press), c.answer) << c.name;
    }
}

}  // namespace
}  // namespace frondel
