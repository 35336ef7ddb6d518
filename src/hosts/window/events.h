// What the window hears, from SDL's queue: the keyboard and a gamepad as the game's keystrokes,
// or as the viewer's keys while a replay is watched, or as the window's own keys; the window
// closed, out of sight, shown again or on another display; a signal or the X connection lost.
// The X connection is read at most once a frame, and waited on while the host sleeps.
#pragma once

#include <SDL_events.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "hosts/live/host_options.h"
#include "hosts/live/play.h"
#include "hosts/window/frames.h"
#include "hosts/window/gamepad.h"
#include "hosts/window/host_keys.h"
#include "hosts/window/keyboard.h"
#include "hosts/window/sdl_window.h"

namespace frondel::window {

class Events {
  public:
    using Clock = std::chrono::steady_clock;

    Events(const HostOptions& options, live::Play& play, const SdlWindow& window, Frames& frames,
           HostKeys& hostKeys);

    // A frame has passed since the X connection was last read.
    bool due() const { return Clock::now() >= nextPump_; }
    // The X connection when it is due, else only what is already in SDL's queue: a run of pace
    // steps that the game takes without sleeping lasts far less than a frame, and a sleep reads
    // the connection as events come.
    void read(std::int64_t virtual_ns) {
        if (due()) {
            pump(virtual_ns);
        } else {
            readQueue(virtual_ns);
        }
    }
    // Reads the X connection into SDL's queue, then the queue.
    void pump(std::int64_t virtual_ns);
    // The events already in SDL's queue, without a look at the X connection; then what comes
    // without an event: a held gamepad direction's repeat, a signal, the X connection lost.
    void readQueue(std::int64_t virtual_ns);
    // Sleeps until `wake`, or until an event comes, which is read with all that follow it.
    void sleepUntil(Clock::time_point wake, std::int64_t virtual_ns);
    // When a held gamepad direction types again; nothing while none is held.
    std::optional<Clock::time_point> nextRepeat() const { return gamepad_.nextRepeat(); }

  private:
    void handle(const SDL_Event& event, std::int64_t virtual_ns);
    void windowEvent(const SDL_WindowEvent& event);
    bool watchControl(const SDL_Event& event, std::int64_t virtual_ns);

    bool liveKeys_;
    bool pauseWhenAway_;
    live::Play& play_;
    const SdlWindow& window_;
    Frames& frames_;
    HostKeys& hostKeys_;
    Keyboard keyboard_;
    Gamepad gamepad_;
    Clock::time_point nextPump_{};
};

}  // namespace frondel::window
