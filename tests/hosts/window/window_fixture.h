// The window host on SDL's dummy video driver, with the events a test pushes as if typed.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "display/host.h"
#include "display/replay.h"
#include "display/screen.h"
#include "hosts/window/host.h"
#include "runner/control_keys.h"

namespace frondel {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// InputItem. The casts make kind and value print as numbers.
inline void PrintTo(const InputItem& item, std::ostream* out) {
    *out << "{poll " << item.poll << ", kind " << static_cast<int>(item.kind) << ", value "
         << static_cast<int>(item.value) << "}";
}

inline SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    return {scancode, sym, mod, 0};
}

// `key` pressed, as SDL tells it.
inline SDL_Event keyDownEvent(SDL_Keysym key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym = key;
    return event;
}

inline constexpr std::int64_t step_ns = paceStep_ns;

class WindowHostTest : public ::testing::Test {
  protected:
    // Runs before the test body builds a WindowHost, so the driver is chosen before the host can
    // start SDL's video; the 1 replaces a value already in the environment.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    static HostOptions fast() {
        HostOptions options;
        options.speed = 8;
        options.titleHint = false;  // the pictures compared are the game's alone
        options.keys = gameControlKeys();
        options.hallOfFame = [] { return FameView{{"HALL OF FAME"}, {}, 0}; };
        return options;
    }

    // SDL copies the event into its queue, so a local one will do. A failed ASSERT_EQ leaves only
    // this function: the test is marked failed but its body runs on.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static void pushText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event starts zeroed and its last byte is never written, so text that is too long is
        // cut but still ends in a null.
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        push(event);
    }

    static void pushKey(SDL_Keysym key) { push(keyDownEvent(key)); }

    static void pushType(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        push(event);
    }

    Screen screen;
};

}  // namespace frondel
