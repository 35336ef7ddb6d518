// The window host's life and pace: it opens the window, gathers what the player types between
// polls, shows the picture at the display's rate and sleeps while the game is ahead of real time.
#include "hosts/window/host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "hosts/live/play.h"
#include "hosts/live/prompts.h"
#include "hosts/live/signals.h"
#include "hosts/live/title.h"
#include "hosts/live/viewer_text.h"
#include "hosts/window/captions.h"
#include "hosts/window/frames.h"
#include "hosts/window/gamepad.h"
#include "hosts/window/keyboard.h"
#include "hosts/window/sdl_window.h"
#include "hosts/window/x_connection_guard.h"

namespace frondel {

namespace {

using Clock = std::chrono::steady_clock;
using window::KeyAction;

// The notice of a new speed or a screenshot, and the title with the new speed, stay this long.
constexpr std::chrono::seconds noticeShown_s{2};
// While paused the host wakes this often only to hear signals; nothing else is done.
constexpr std::chrono::milliseconds pausedWake_ms{250};

}  // namespace

struct WindowHost::Impl {
    explicit Impl(const WindowOptions& options);

    void pump(std::int64_t virtual_ns);
    void readQueue(std::int64_t virtual_ns);
    void handle(const SDL_Event& event, std::int64_t virtual_ns);
    bool watchControl(const SDL_Event& event, std::int64_t virtual_ns);
    void jumpedTo(std::int64_t virtual_ns, const Screen& screen);
    void windowEvent(const SDL_WindowEvent& event);
    void hotkey(KeyAction::Kind kind, std::int64_t virtual_ns);
    void pace(std::int64_t virtual_ns, const Screen& screen);
    Clock::time_point wakeTime(Clock::time_point deadline, const Screen& screen) const;
    void sleepUntil(Clock::time_point wake, std::int64_t virtual_ns);
    window::Overlay overlay() const;
    void showIfDue(const Screen& screen);
    void saveIfAsked(const Screen& screen);
    void restoreTitle();
    void holdWhilePaused(std::int64_t virtual_ns, const Screen& screen);
    void showHallOfFame();
    bool watchFromFame(const SDL_Event& event);
    GameOverAnswer offerAnotherGame(const Screen& last, const GameOverPanel& panel);
    void busy(std::int64_t virtual_ns, Replay& record, const Screen& picture,
              const std::string& progress);
    bool offerWatchAgain(const Screen& last);

    WindowOptions options;
    // Declared in the order of setting up; torn down in reverse, the signal handlers last, and
    // Xlib's fatal error handler only after SDL has closed the display.
    live::SignalWatch signals;
    window::XConnectionGuard xGuard;
    window::SdlSession session;
    window::SdlWindow sdlWindow;
    window::Frames frames;
    live::Play play;
    window::Keyboard keyboard{play.arrivals, options.steeringArrows ? options.keys : ControlKeys{}};
    window::Gamepad gamepad{play.arrivals, options.keys};
    Clock::time_point nextPump{};
    window::Captions captions;
    std::vector<std::string> fameReplays;  // the hall of fame's replays, best first
    // Keys reached the game since the last frame shown: the next frame is waited for, not left
    // to the next pace step's wake-up.
    bool awaited = false;
    bool screenshotAsked = false;  // taken of the next picture shown, which is the game's now
    std::optional<Clock::time_point> titleBackAt;
};

WindowHost::Impl::Impl(const WindowOptions& options)
    : options(options),
      sdlWindow(options),
      frames(sdlWindow, options),
      play(options.liveKeys, options.speed),
      captions(options) {
    play.askBeforeQuit(options.confirmQuit ? options.keys.quit : 0);
    xGuard.watch(sdlWindow.window());
    SDL_StartTextInput();
}

// Reads the X connection into SDL's queue, then the queue.
void WindowHost::Impl::pump(std::int64_t virtual_ns) {
    SDL_PumpEvents();
    nextPump = Clock::now() + frames.gap();
    readQueue(virtual_ns);
}

// The events already in SDL's queue, without a look at the X connection; then what comes without
// an event: a held gamepad direction's repeat, a signal, the X connection lost.
void WindowHost::Impl::readQueue(std::int64_t virtual_ns) {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        handle(event, virtual_ns);
    }
    gamepad.repeat(Clock::now());
    if (live::SignalWatch::raised() || window::XConnectionGuard::lost()) {
        play.close();
    }
}

void WindowHost::Impl::handle(const SDL_Event& event, std::int64_t virtual_ns) {
    switch (event.type) {
        case SDL_QUIT:
            play.close();
            return;
        case SDL_WINDOWEVENT:
            windowEvent(event.window);
            break;
        case SDL_RENDER_TARGETS_RESET:
            frames.redrawAll();
            return;
        case SDL_RENDER_DEVICE_RESET:
            frames.recreate();
            return;
        default:
            break;
    }
    if (watchFromFame(event) || (!options.liveKeys && watchControl(event, virtual_ns))) {
        return;
    }
    hotkey(keyboard.handle(event), virtual_ns);
    gamepad.handle(event, Clock::now());
}

void WindowHost::Impl::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            play.close();
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            frames.refreshRateIs(sdlWindow.refreshRate_hz());
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (options.pauseWhenAway) {
                play.pause(live::Play::Pause::away);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            play.resume(live::Play::Pause::away);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            play.resume(live::Play::Pause::away);
            frames.redrawAll();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
            frames.redrawAll();
            break;
        default:
            break;
    }
}

void WindowHost::Impl::hotkey(KeyAction::Kind kind, std::int64_t virtual_ns) {
    switch (kind) {
        case KeyAction::Kind::toggleFullscreen:
            sdlWindow.toggleFullscreen();
            frames.redrawAll();
            return;
        case KeyAction::Kind::slower:
            play.pacer.slower(virtual_ns);
            break;
        case KeyAction::Kind::faster:
            play.pacer.faster(virtual_ns);
            break;
        case KeyAction::Kind::normalSpeed:
            play.pacer.normal(virtual_ns);
            break;
        case KeyAction::Kind::pause:
            play.togglePause();
            return;
        case KeyAction::Kind::screenshot:
            screenshotAsked = options.saveScreenshot != nullptr;
            return;
        case KeyAction::Kind::help:
            play.toggleHelp();
            return;
        case KeyAction::Kind::hallOfFame:
            showHallOfFame();
            return;
        default:
            return;
    }
    sdlWindow.setTitle(live::speedTitle(play.pacer.speed()));
    titleBackAt = Clock::now() + noticeShown_s;
    captions.notify("SPEED " + live::speedText(play.pacer.speed()), noticeShown_s);
}

// The keys of a watched replay; true when the event was one. Their text input, if any, goes to
// the keyboard, which hands it to nobody while a replay is watched.
bool WindowHost::Impl::watchControl(const SDL_Event& event, std::int64_t virtual_ns) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
        return false;
    }
    const std::optional<live::WatchKey> key = window::watchKey(event.key.keysym);
    if (!key) {
        return false;
    }
    play.watch(*key, event.type == SDL_KEYDOWN, event.key.repeat != 0, virtual_ns);
    return true;
}

// The picture stays as it is while the game is held.
void WindowHost::Impl::holdWhilePaused(std::int64_t virtual_ns, const Screen& screen) {
    play.holdWhilePaused(virtual_ns, [&] {
        showIfDue(screen);
        Clock::time_point wake = Clock::now() + pausedWake_ms;
        if (const std::optional<Clock::time_point> change = captions.changesAt()) {
            wake = std::min(wake, *change);
        }
        if (frames.pending(screen, overlay())) {
            wake = std::min(wake, frames.next());
        }
        sleepUntil(wake, virtual_ns);
        restoreTitle();
    });
}

GameOverAnswer WindowHost::Impl::offerAnotherGame(const Screen& last, const GameOverPanel& panel) {
    GameOverAnswer answer =
        play.answerAnotherGame(panel, [&](const std::vector<std::string>& lines) {
            captions.showPanel(lines);
            showIfDue(last);
            sleepUntil(Clock::now() + pausedWake_ms, 0);
            restoreTitle();
        });
    captions.showPanel({});
    if (answer.another) {
        captions.forgetStatus();  // the next game's title has no badge
    }
    return answer;
}

// Read as the panel opens rather than at each frame: the table changes only between games.
void WindowHost::Impl::showHallOfFame() {
    if (!options.hallOfFame) {
        return;
    }
    if (play.pausedBy() != live::Play::Pause::fame) {
        FameView view = options.hallOfFame();
        captions.showFame(view.lines, !view.replays.empty());
        fameReplays = std::move(view.replays);
    }
    play.toggleFame();
}

// A digit pressed while the hall of fame is shown watches its entry: 1 the best, 0 the tenth.
bool WindowHost::Impl::watchFromFame(const SDL_Event& event) {
    if (play.pausedBy() != live::Play::Pause::fame || event.type != SDL_KEYDOWN) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    if (key < SDLK_0 || key > SDLK_9) {
        return false;
    }
    const auto entry = static_cast<std::size_t>(key == SDLK_0 ? 9 : key - SDLK_1);
    if (entry < fameReplays.size()) {
        play.watchNext(fameReplays[entry]);
    }
    return true;
}

// The run goes on without the window: it is read and shown only as often as it would be while
// the game plays.
void WindowHost::Impl::busy(std::int64_t virtual_ns, Replay& record, const Screen& picture,
                            const std::string& progress) {
    if (Clock::now() < nextPump) {
        return;
    }
    pump(virtual_ns);
    play.endIfClosing(virtual_ns, record);
    captions.standAt(virtual_ns);
    captions.setBusy(progress);
    showIfDue(picture);
    restoreTitle();
}

bool WindowHost::Impl::offerWatchAgain(const Screen& last) {
    captions.setBusy({});
    captions.showPanel(live::endOfReplayPanel());
    const bool again = play.answerWatchAgain([&] {
        showIfDue(last);
        sleepUntil(Clock::now() + pausedWake_ms, 0);
        restoreTitle();
    });
    captions.showPanel({});
    frames.redrawAll();
    return again;
}

// The game runs on until it is more than a frame ahead of real time, then sleeps until real time
// has caught up with it: a wake-up a frame, not one a pace step. A keystroke, a gamepad press or
// a request to close ends the sleep early, so that the game takes it at once.
void WindowHost::Impl::pace(std::int64_t virtual_ns, const Screen& screen) {
    play.pacer.forgiveStall(virtual_ns, Clock::now());
    const Clock::time_point deadline = play.pacer.deadline(virtual_ns);
    const std::size_t arrived = play.arrivals.count();
    showIfDue(screen);
    if (deadline - Clock::now() <= frames.gap()) {
        restoreTitle();
        return;
    }
    while (play.undisturbed(arrived) && Clock::now() < deadline) {
        sleepUntil(wakeTime(deadline, screen), virtual_ns);
        showIfDue(screen);
    }
    restoreTitle();
}

Clock::time_point WindowHost::Impl::wakeTime(Clock::time_point deadline,
                                             const Screen& screen) const {
    Clock::time_point wake = deadline;
    if (awaited && frames.pending(screen, overlay())) {
        wake = std::min(wake, frames.next());
    }
    if (const std::optional<Clock::time_point> change = captions.changesAt()) {
        wake = std::min(wake, *change);
    }
    if (const std::optional<Clock::time_point> repeat = gamepad.nextRepeat()) {
        wake = std::min(wake, *repeat);
    }
    return wake;
}

// SDL waits on the X connection and wakes early when an event arrives. The timeout is rounded
// up: waking a little late costs nothing against absolute deadlines, waking early would spin. A
// wait that timed out had no event, so the queue is not read again.
void WindowHost::Impl::sleepUntil(Clock::time_point wake, std::int64_t virtual_ns) {
    const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now());
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::max<int>(1, static_cast<int>(timeout.count()))) == 1) {
        handle(event, virtual_ns);
        pump(virtual_ns);
    } else {
        readQueue(virtual_ns);
    }
}

window::Overlay WindowHost::Impl::overlay() const {
    return captions.overlay(play, (SDL_GetModState() & KMOD_CAPS) != 0);
}

// The seek landed: where, of how long, is said for a moment.
void WindowHost::Impl::jumpedTo(std::int64_t virtual_ns, const Screen& screen) {
    captions.standAt(virtual_ns);
    captions.setBusy({});
    if (const std::optional<std::int64_t> length_ns = captions.length_ns()) {
        captions.notify(live::seekReadout(virtual_ns, *length_ns), live::seekReadoutShown_s);
    }
    play.pacer.holdAt(virtual_ns, Clock::now());
    frames.redrawNow();
    showIfDue(screen);
    holdWhilePaused(virtual_ns, screen);
}

// The picture is saved as the game has it: the window's messages are not in it.
void WindowHost::Impl::saveIfAsked(const Screen& screen) {
    if (screenshotAsked) {
        screenshotAsked = false;
        captions.notify(
            live::screenshotNotice(options.saveScreenshot(screen), options.screenshotFolder),
            noticeShown_s);
    }
}

void WindowHost::Impl::showIfDue(const Screen& screen) {
    saveIfAsked(screen);
    if (!frames.due(screen, overlay())) {
        return;
    }
    captions.forgetIfOver();
    frames.show(screen, overlay());
    awaited = false;
}

void WindowHost::Impl::restoreTitle() {
    if (titleBackAt && Clock::now() >= *titleBackAt) {
        sdlWindow.setTitle(live::windowTitle);
        titleBackAt.reset();
    }
}

WindowHost::WindowHost(const WindowOptions& options) : impl_(std::make_unique<Impl>(options)) {}

WindowHost::~WindowHost() = default;

GameOverAnswer WindowHost::offerAnotherGame(const Screen& last, const GameOverPanel& panel) {
    return impl_->offerAnotherGame(last, panel);
}

std::optional<std::string> WindowHost::lostDisplay() const {
    return window::XConnectionGuard::lost();
}

std::optional<std::string> WindowHost::replayToWatch() const {
    return impl_->play.replayToWatch();
}

// Only hands over what has already arrived: the window is read in keepPace, so a close request
// is acted on there.
void WindowHost::beforePoll(std::int64_t poll, Replay& record) {
    if (impl_->play.arrivals.count() > 0) {
        impl_->captions.firstKeyTaken();
    }
    impl_->awaited = impl_->awaited || (impl_->play.liveKeys() && impl_->play.arrivals.count() > 0);
    impl_->play.beforePoll(poll, record);
}

void WindowHost::showStatus(const live::GameStatus& status) {
    impl_->play.setStatus(status);
    impl_->captions.showStatus(status);
}

void WindowHost::beginGame(const std::vector<InputItem>& typed) {
    impl_->captions.dropBadge();
    impl_->frames.redrawAll();
    impl_->play.beginGame(typed);
}

std::optional<WindowHost::Seek> WindowHost::takeSeek() {
    return impl_->play.takeSeek();
}

void WindowHost::jumpedTo(std::int64_t virtual_ns, const Screen& screen) {
    impl_->jumpedTo(virtual_ns, screen);
}

void WindowHost::setLength(std::int64_t end_ns) {
    impl_->captions.setLength(end_ns);
}

void WindowHost::busy(std::int64_t virtual_ns, Replay& record, const Screen& picture,
                      const std::string& progress) {
    impl_->busy(virtual_ns, record, picture, progress);
}

bool WindowHost::offerWatchAgain(const Screen& last) {
    return impl_->offerWatchAgain(last);
}

// The X connection is read at most once a frame: a run of pace steps that the game takes
// without sleeping lasts far less, and a sleep reads it as events come. What is already in SDL's
// queue is read at every pace step.
void WindowHost::keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) {
    impl_->captions.standAt(virtual_ns);
    impl_->captions.setBusy({});
    if (Clock::now() >= impl_->nextPump) {
        impl_->pump(virtual_ns);
    } else {
        impl_->readQueue(virtual_ns);
    }
    impl_->play.endIfClosing(virtual_ns, record);
    impl_->holdWhilePaused(virtual_ns, screen);
    impl_->play.endIfClosing(virtual_ns, record);
    impl_->pace(virtual_ns, screen);
    impl_->holdWhilePaused(virtual_ns, screen);
    impl_->play.handOverBreak(virtual_ns, record);
    impl_->play.endIfClosing(virtual_ns, record);
}

}  // namespace frondel
