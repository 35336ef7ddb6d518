// What a key press means on every host a player watches: the PC's keystrokes, worked out from the
// PC keyboard's scan code table, the hosts' own actions and the keys of a watched replay.
#include "hosts/live/key_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace frondel {
namespace {

using live::Key;
using live::KeyAction;
using live::KeyPress;
using Kind = KeyAction::Kind;

// A key pressed alone, where it means what it is.
KeyPress key(Key key) {
    // The place is the physical key and the meaning is what the layout makes of it. Cases where
    // the two differ build their KeyPress directly. No text is set, so a letter made this way
    // types nothing.
    return {.place = key, .meaning = key};
}
// `k` pressed with the modifier `held`.
KeyPress with(bool KeyPress::*held, Key k) {
    // The modifier comes in as a pointer to a KeyPress member, so one function can set whichever
    // flag the caller names and leave the others at their defaults.
    KeyPress press = key(k);
    press.*held = true;
    return press;
}
KeyPress shift(Key k) {
    return with(&KeyPress::shift, k);
}
KeyPress ctrl(Key k) {
    return with(&KeyPress::ctrl, k);
}
KeyPress alt(Key k) {
    return with(&KeyPress::leftAlt, k);
}
// Kept apart from alt because the two sides can differ: left Alt+Q gives scan code 16, while right
// Alt+Q, the AltGr of many layouts, gives nothing. With F4 or Enter the right Alt works as an Alt.
KeyPress rightAlt(Key k) {
    return with(&KeyPress::rightAlt, k);
}
// The text decides the character, so the key matters only where a case is about a particular one,
// such as the keypad's 4 with Num Lock.
KeyPress typing(char32_t text, Key k = Key::other) {
    KeyPress press = key(k);
    press.text = text;
    return press;
}

// An empty action means that the press gives the game and the host nothing. The name appears in
// the failure message, as all cases run in one test.
struct MapCase {
    std::string name;
    KeyPress press;
    KeyAction action;
};

TEST(LiveKeyMap, PressesBecomePcKeystrokesOrTheHostsActions) {
    // Function keys count up from a base for each modifier: F3 is 61 and F10 is 68, Ctrl+F1 is 94
    // and Ctrl+F9 is 102, Alt+F1 is 104 and Alt+F4 is 107. Alt with a letter goes by place, so the
    // key at Q gives 16 even where the layout says A. Ctrl with a letter goes by meaning, so the
    // key at J that means C gives 3, C being the third letter. Keys the host takes for itself,
    // such as F1 and F12, give scan codes again with Shift.
    const std::vector<MapCase> cases = {
        {"a modifier alone", key(Key::other), {}},
        {"a letter types through its text", key(Key::o), {}},
        {"the letter's text", typing(U'o', Key::o), {Kind::character, 'o'}},
        {"a capital", typing(U'O', Key::o), {Kind::character, 'O'}},
        {"e acute in code page 437", typing(U'\u00e9'), {Kind::character, 130}},
        {"the euro sign, which the PC lacks", typing(U'\u20ac'), {}},
        {"Alt with a key that is no letter",
         [] {
             // The helpers set either text or a modifier, so this press is built by hand to carry
             // both. The text alone would type a minus sign; with Alt held it must not.
             KeyPress press = typing(U'-');
             press.leftAlt = true;
             return press;
         }(),
         {}},
        {"up", key(Key::up), {Kind::scan, 72}},
        {"left", key(Key::left), {Kind::scan, 75}},
        {"right", key(Key::right), {Kind::scan, 77}},
        {"down", key(Key::down), {Kind::scan, 80}},
        {"home", key(Key::home), {Kind::scan, 71}},
        {"end", key(Key::end), {Kind::scan, 79}},
        {"page up", key(Key::pageUp), {Kind::scan, 73}},
        {"page down", key(Key::pageDown), {Kind::scan, 81}},
        {"insert", key(Key::insert), {Kind::scan, 82}},
        {"delete", key(Key::del), {Kind::scan, 83}},
        {"the keypad's 5 without Num Lock",
         {.place = Key::keypad5, .meaning = Key::clear},
         {Kind::scan, 76}},
        {"the keypad's 4 without Num Lock",
         {.place = Key::keypad4, .meaning = Key::left},
         {Kind::scan, 75}},
        {"the keypad's 4 with Num Lock", typing(U'4', Key::keypad4), {Kind::character, '4'}},
        {"Ctrl+up", ctrl(Key::up), {Kind::scan, 72}},
        {"F1", key(Key::f1), {Kind::help}},
        {"F2", key(Key::f2), {Kind::hallOfFame}},
        {"F3", key(Key::f3), {Kind::scan, 61}},
        {"Shift+F2", shift(Key::f2), {Kind::scan, 85}},
        {"F10", key(Key::f10), {Kind::scan, 68}},
        {"F11", key(Key::f11), {Kind::scan, 133}},
        {"F12", key(Key::f12), {Kind::screenshot}},
        {"Print Screen", key(Key::printScreen), {Kind::screenshot}},
        {"Shift+F1", shift(Key::f1), {Kind::scan, 84}},
        {"Shift+F12", shift(Key::f12), {Kind::scan, 136}},
        {"Ctrl+F1", ctrl(Key::f1), {Kind::scan, 94}},
        {"Ctrl+F9", ctrl(Key::f9), {Kind::scan, 102}},
        {"Alt+F1", alt(Key::f1), {Kind::scan, 104}},
        {"right Alt+F4", rightAlt(Key::f4), {Kind::scan, 107}},
        {"Alt+F12", alt(Key::f12), {Kind::scan, 140}},
        {"Alt+Q", alt(Key::q), {Kind::scan, 16}},
        {"Alt+M", alt(Key::m), {Kind::scan, 50}},
        {"Alt+Q where the layout says A",
         {.place = Key::q, .meaning = Key::a, .leftAlt = true},
         {Kind::scan, 16}},
        {"AltGr+Q", rightAlt(Key::q), {}},
        {"Alt+1", alt(Key::digit1), {Kind::scan, 120}},
        {"Alt+0", alt(Key::digit0), {Kind::scan, 129}},
        {"Enter", key(Key::enter), {Kind::character, 13}},
        {"the keypad's Enter",
         {.place = Key::keypadEnter, .meaning = Key::enter},
         {Kind::character, 13}},
        {"Escape", key(Key::escape), {Kind::character, 27}},
        {"Backspace", key(Key::backspace), {Kind::character, 8}},
        {"Tab", key(Key::tab), {Kind::character, 9}},
        {"Shift+Tab", shift(Key::tab), {Kind::scan, 15}},
        {"Ctrl+C", ctrl(Key::c), {Kind::character, 3}},
        {"Ctrl+Z", ctrl(Key::z), {Kind::character, 26}},
        {"Ctrl+C by the layout's letter",
         {.place = Key::j, .meaning = Key::c, .ctrl = true},
         {Kind::character, 3}},
        {"Ctrl+Pause", ctrl(Key::pause), {Kind::ctrlBreak}},
        {"Cancel", {.place = Key::pause, .meaning = Key::cancel}, {Kind::ctrlBreak}},
        {"Pause", key(Key::pause), {Kind::pause}},
        {"Shift+Pause", shift(Key::pause), {Kind::pause}},
        {"Alt+Enter", alt(Key::enter), {Kind::toggleFullscreen}},
        {"right Alt+Enter", rightAlt(Key::enter), {Kind::toggleFullscreen}},
        {"Ctrl+F11", ctrl(Key::f11), {Kind::slower}},
        {"Ctrl+F12", ctrl(Key::f12), {Kind::faster}},
        {"Ctrl+F10", ctrl(Key::f10), {Kind::normalSpeed}},
    };
    for (const MapCase& c : cases) {
        const KeyAction action = live::keyAction(c.press);
        EXPECT_EQ(action.kind, c.action.kind) << c.name;
        // The value is compared for every kind, so an action that carries none, such as help or
        // pause, must leave it at its default.
        EXPECT_EQ(action.value, c.action.value) << c.name;
    }
}

// By the key's meaning on the layout; with Ctrl, Alt or the system key a key is a hotkey or a
// keystroke again.
TEST(LiveKeyMap, AWatchedReplayHasKeysOfItsOwn) {
    using live::WatchKey;
    // Space alone pauses a replay, so this press shows that the system key by itself is enough to
    // take that meaning away.
    const KeyPress system = with(&KeyPress::system, Key::space);
    // An empty result means the press is no watch key. The key at A that means Q stops the replay,
    // and Shift does not prevent it; the keypad's 6 steps forward when it means right.
    const std::vector<std::pair<KeyPress, std::optional<WatchKey>>> cases = {
        {key(Key::escape), WatchKey::stop},
        {key(Key::q), WatchKey::stop},
        {{.place = Key::a, .meaning = Key::q, .shift = true}, WatchKey::stop},  // AZERTY, Shift
        {key(Key::space), WatchKey::pause},
        {key(Key::left), WatchKey::back},
        {{.place = Key::keypad6, .meaning = Key::right}, WatchKey::forward},
        {key(Key::right), WatchKey::forward},
        {key(Key::home), WatchKey::start},
        {key(Key::end), WatchKey::end},
        {key(Key::f), WatchKey::fastForward},
        {ctrl(Key::q), std::nullopt},
        {alt(Key::right), std::nullopt},
        {rightAlt(Key::left), std::nullopt},
        {system, std::nullopt},
        {key(Key::p), std::nullopt},
        {key(Key::pause), std::nullopt},  // a hotkey, watched or not
    };
    // The cases carry no names, so a failure reports the index, counted from 0.
    for (std::size_t n = 0; n < cases.size(); ++n) {
        EXPECT_EQ(live::watchKey(cases[n].first), cases[n].second) << "case " << n;
    }
}

// The arrows steer with the game's keys where the program names them, and are arrows where not.
TEST(LiveKeyMap, TheArrowsTypeTheGamesSteeringKeys) {
    const ControlKeys steering{.left = 'o', .right = 'p'};
    live::Arrivals arrivals;
    // Codes 75 and 77 are the left and right arrows and become o and p. Code 72 is the up arrow,
    // which has no steering key here, so it stays a scan code.
    for (const std::uint8_t scan : {75, 77, 72}) {
        live::typeScan(arrivals, steering, scan);
    }
    // With no steering keys named, the same left arrow that typed o above must arrive as scan code
    // 75.
    live::typeScan(arrivals, ControlKeys{}, 75);
    Replay record;
    // One hand-over stamps all four items with poll 1, so the comparison covers their order as
    // well as their kinds and values.
    arrivals.handOver(record, 1);
    const std::vector<InputItem> expected = {{1, InputItem::Kind::key, 'o'},
                                             {1, InputItem::Kind::key, 'p'},
                                             {1, InputItem::Kind::scan, 72},
                                             {1, InputItem::Kind::scan, 75}};
    EXPECT_EQ(record.items, expected);
}

}  // namespace
}  // namespace frondel
