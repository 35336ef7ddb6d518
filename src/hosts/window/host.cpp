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
#include "hosts/live/viewer_text.h"
#include "hosts/window/captions.h"
#include "hosts/window/events.h"
#include "hosts/window/frames.h"
#include "hosts/window/host_keys.h"
#include "hosts/window/sdl_window.h"
#include "hosts/window/x_connection_guard.h"

namespace frondel {

namespace {

using Clock = std::chrono::steady_clock;
// While the game is held or a panel waits for its answer, the host wakes this often only to
// hear signals; nothing else is done.
constexpr std::chrono::milliseconds pausedWake_ms{250};

}  // namespace

struct WindowHost::Impl {
    explicit Impl(const HostOptions& options);

    void jumpedTo(std::int64_t virtual_ns, const Screen& screen);
    void pace(std::int64_t virtual_ns, const Screen& screen);
    Clock::time_point wakeTime(Clock::time_point deadline, const Screen& screen) const;
    window::Overlay overlay() const;
    void showIfDue(const Screen& screen);
    void saveIfAsked(const Screen& screen);
    void holdWhilePaused(std::int64_t virtual_ns, const Screen& screen);
    void waitOver(const Screen& last);
    GameOverAnswer offerAnotherGame(const Screen& last, const GameOverPanel& panel);
    void busy(std::int64_t virtual_ns, Replay& record, const Screen& picture,
              const std::string& progress);
    bool offerWatchAgain(const Screen& last);

    HostOptions options;
    // Declared in the order of setting up; torn down in reverse, the signal handlers last, and
    // Xlib's fatal error handler only after SDL has closed the display.
    live::SignalWatch signals;
    window::XConnectionGuard xGuard;
    window::SdlSession session;
    window::SdlWindow sdlWindow;
    window::Frames frames;
    live::Play play;
    window::Captions captions;
    window::HostKeys hostKeys;
    window::Events events;
    // Keys reached the game since the last frame shown: the next frame is waited for, not left
    // to the next pace step's wake-up.
    bool awaited = false;
};

WindowHost::Impl::Impl(const HostOptions& options)
    : options(options),
      sdlWindow(options),
      frames(sdlWindow, options),
      play(options.liveKeys, options.speed),
      captions(options),
      hostKeys(this->options, play, sdlWindow, frames, captions),
      events(this->options, play, sdlWindow, frames, hostKeys) {
    play.askBeforeQuit(options.confirmQuit ? options.keys.quit : 0);
    xGuard.watch(sdlWindow.window());
    SDL_StartTextInput();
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
        events.sleepUntil(wake, virtual_ns);
        hostKeys.restoreTitle();
    });
}

// A panel stands over the last picture of a run that is over: it is shown as it changes, and the
// window is read as events come or at least as often as signals are listened for.
void WindowHost::Impl::waitOver(const Screen& last) {
    showIfDue(last);
    events.sleepUntil(Clock::now() + pausedWake_ms, 0);
    hostKeys.restoreTitle();
}

GameOverAnswer WindowHost::Impl::offerAnotherGame(const Screen& last, const GameOverPanel& panel) {
    GameOverAnswer answer =
        play.answerAnotherGame(panel, [&](const std::vector<std::string>& lines) {
            captions.showPanel(lines);
            waitOver(last);
        });
    captions.showPanel({});
    if (answer.another) {
        captions.forgetStatus();  // the next game's title has no badge
    }
    return answer;
}

// The run goes on without the window: it is read and shown only as often as it would be while
// the game plays.
void WindowHost::Impl::busy(std::int64_t virtual_ns, Replay& record, const Screen& picture,
                            const std::string& progress) {
    if (!events.due()) {
        return;
    }
    events.pump(virtual_ns);
    play.endIfClosing(virtual_ns, record);
    captions.standAt(virtual_ns);
    captions.setBusy(progress);
    showIfDue(picture);
    hostKeys.restoreTitle();
}

bool WindowHost::Impl::offerWatchAgain(const Screen& last) {
    captions.setBusy({});
    captions.showPanel(live::endOfReplayPanel());
    const bool again = play.answerWatchAgain([&] { waitOver(last); });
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
        hostKeys.restoreTitle();
        return;
    }
    while (play.undisturbed(arrived) && Clock::now() < deadline) {
        events.sleepUntil(wakeTime(deadline, screen), virtual_ns);
        showIfDue(screen);
    }
    hostKeys.restoreTitle();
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
    if (const std::optional<Clock::time_point> repeat = events.nextRepeat()) {
        wake = std::min(wake, *repeat);
    }
    return wake;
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
    if (hostKeys.takeScreenshotAsk()) {
        captions.notify(
            live::screenshotNotice(options.saveScreenshot(screen), options.screenshotFolder),
            window::noticeShown_s);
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

WindowHost::WindowHost(const HostOptions& options) : impl_(std::make_unique<Impl>(options)) {}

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

void WindowHost::keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) {
    impl_->captions.standAt(virtual_ns);
    impl_->captions.setBusy({});
    impl_->events.read(virtual_ns);
    impl_->play.endIfClosing(virtual_ns, record);
    impl_->holdWhilePaused(virtual_ns, screen);
    impl_->play.endIfClosing(virtual_ns, record);
    impl_->pace(virtual_ns, screen);
    impl_->holdWhilePaused(virtual_ns, screen);
    impl_->play.handOverBreak(virtual_ns, record);
    impl_->play.endIfClosing(virtual_ns, record);
}

}  // namespace frondel
