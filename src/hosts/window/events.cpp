#include "hosts/window/events.h"

#include <algorithm>

#include "hosts/live/signals.h"
#include "hosts/window/x_connection_guard.h"

namespace frondel::window {

Events::Events(const HostOptions& options, live::Play& play, const SdlWindow& window,
               Frames& frames, HostKeys& hostKeys)
    : liveKeys_(options.liveKeys),
      pauseWhenAway_(options.pauseWhenAway),
      play_(play),
      window_(window),
      frames_(frames),
      hostKeys_(hostKeys),
      keyboard_(play.arrivals, options.steeringArrows ? options.keys : ControlKeys{}),
      gamepad_(play.arrivals, options.keys) {}

void Events::pump(std::int64_t virtual_ns) {
    SDL_PumpEvents();
    nextPump_ = Clock::now() + frames_.gap();
    readQueue(virtual_ns);
}

void Events::readQueue(std::int64_t virtual_ns) {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        handle(event, virtual_ns);
    }
    gamepad_.repeat(Clock::now());
    if (live::SignalWatch::raised() || XConnectionGuard::lost()) {
        play_.close();
    }
}

// SDL waits on the X connection and wakes early when an event arrives. The timeout is rounded
// up: waking a little late costs nothing against absolute deadlines, waking early would spin. A
// wait that timed out had no event, so the queue is not read again.
void Events::sleepUntil(Clock::time_point wake, std::int64_t virtual_ns) {
    const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now());
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::max<int>(1, static_cast<int>(timeout.count()))) == 1) {
        handle(event, virtual_ns);
        pump(virtual_ns);
    } else {
        readQueue(virtual_ns);
    }
}

void Events::handle(const SDL_Event& event, std::int64_t virtual_ns) {
    switch (event.type) {
        case SDL_QUIT:
            play_.close();
            return;
        case SDL_WINDOWEVENT:
            windowEvent(event.window);
            break;
        case SDL_RENDER_TARGETS_RESET:
            frames_.redrawAll();
            return;
        case SDL_RENDER_DEVICE_RESET:
            frames_.recreate();
            return;
        default:
            break;
    }
    if (hostKeys_.watchFromFame(event) || (!liveKeys_ && watchControl(event, virtual_ns))) {
        return;
    }
    hostKeys_.press(keyboard_.handle(event), virtual_ns);
    gamepad_.handle(event, Clock::now());
}

void Events::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            play_.close();
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            frames_.refreshRateIs(window_.refreshRate_hz());
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (pauseWhenAway_) {
                play_.pause(live::Play::Pause::away);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            play_.resume(live::Play::Pause::away);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            play_.resume(live::Play::Pause::away);
            frames_.redrawAll();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
            frames_.redrawAll();
            break;
        default:
            break;
    }
}

// The keys of a watched replay; true when the event was one. Their text input, if any, goes to
// the keyboard, which hands it to nobody while a replay is watched.
bool Events::watchControl(const SDL_Event& event, std::int64_t virtual_ns) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
        return false;
    }
    const std::optional<live::WatchKey> key = watchKey(event.key.keysym);
    if (!key) {
        return false;
    }
    play_.watch(*key, event.type == SDL_KEYDOWN, event.key.repeat != 0, virtual_ns);
    return true;
}

}  // namespace frondel::window
