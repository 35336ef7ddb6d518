// The window host's life and pace: it opens the window, gathers what the player types between
// polls, shows the picture at the display's rate and sleeps while the game is ahead of real time.
#include "hosts/window/host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>

#include "display/program_end.h"
#include "hosts/live/arrivals.h"
#include "hosts/live/flashing.h"
#include "hosts/live/pace.h"
#include "hosts/live/signals.h"
#include "hosts/live/title.h"
#include "hosts/window/display_link.h"
#include "hosts/window/frame.h"
#include "hosts/window/gamepad.h"
#include "hosts/window/keyboard.h"
#include "hosts/window/overlay.h"
#include "hosts/window/picture.h"

namespace frondel {

namespace {

using Clock = std::chrono::steady_clock;
using window::KeyAction;
using window::Label;
using window::Labels;

constexpr std::chrono::seconds speedShown_s{2};
// Long enough to read a sentence while the title plays.
constexpr std::chrono::seconds openingNoticeShown_s{8};
// While paused the host wakes this often only to hear signals; nothing else is done.
constexpr std::chrono::milliseconds pausedWake_ms{250};
constexpr double fastForward = 8;

std::string keyText(std::uint8_t code) {
    return {static_cast<char>(code)};
}

// The controls, with the game's keys as the program names them, and the flashing in force.
Labels helpPanel(const ControlKeys& keys, live::Flashing flashing) {
    return {
        {"CONTROLS", Label::Place::centre},
        {"", Label::Place::centre},
        {keyText(keys.left) + ", Left      catchers left ", Label::Place::centre},
        {keyText(keys.right) + ", Right     catchers right", Label::Place::centre},
        {keyText(keys.quit) + "            quit          ", Label::Place::centre},
        {"Pause        pause         ", Label::Place::centre},
        {"Ctrl+F11/F12 slower/faster ", Label::Place::centre},
        {"Ctrl+F10     normal speed  ", Label::Place::centre},
        {"F12, PrtSc   screenshot    ", Label::Place::centre},
        {"Alt+Enter    fullscreen    ", Label::Place::centre},
        {"F1           back to play  ", Label::Place::centre},
        {"", Label::Place::centre},
        {flashing == live::Flashing::reduced ? "flashing     reduced       "
                                             : "flashing     full          ",
         Label::Place::centre},
        {"  set in frondel.conf      ", Label::Place::centre},
    };
}

// A little less than one refresh, so that a present waiting for the display's vertical blank
// never makes the next frame miss the following one.
Clock::duration leastFrameGap(int refresh_hz) {
    return std::chrono::nanoseconds{900'000'000 / std::max(refresh_hz, 1)};
}

}  // namespace

struct WindowHost::Impl {
    // Why the game is held: the Pause key, the window out of sight, the controls shown.
    enum class Pause : std::uint8_t { key, away, help };

    explicit Impl(const WindowOptions& options);

    void pump(std::int64_t virtual_ns);
    void handle(const SDL_Event& event, std::int64_t virtual_ns);
    bool watchControl(const SDL_Event& event, std::int64_t virtual_ns);
    void togglePause();
    void askSeek(bool press, WindowHost::Seek seek);
    int progress_px() const;
    void jumpedTo(std::int64_t virtual_ns, const Screen& screen);
    void windowEvent(const SDL_WindowEvent& event);
    void hotkey(KeyAction::Kind kind, std::int64_t virtual_ns);
    void pace(std::int64_t virtual_ns, const Screen& screen);
    Clock::time_point wakeTime(Clock::time_point deadline, const Screen& screen) const;
    void sleepUntil(Clock::time_point wake, std::int64_t virtual_ns);
    bool framePending(const Screen& screen) const;
    void showIfDue(const Screen& screen);
    void saveIfAsked(const Screen& screen);
    void restoreTitle();
    void pause(Pause cause);
    void resume(Pause cause);
    void holdWhilePaused(std::int64_t virtual_ns, const Screen& screen);
    void notify(std::string text);
    bool offerAnotherGame(const Screen& last, const std::vector<std::string>& panel);
    Labels labels() const;
    void endIfClosing(std::int64_t virtual_ns, Replay& record) const;
    void handOverBreak(std::int64_t virtual_ns, Replay& record);

    WindowOptions options;
    // Declared in the order of setting up; torn down in reverse, the signal handlers last, and
    // Xlib's fatal error handler only after SDL has closed the display.
    live::SignalWatch signals;
    window::DisplayLink displayLink;
    window::SdlSession session;
    window::Frame frame;
    std::unique_ptr<window::Picture> picture;
    live::Arrivals arrivals;
    window::Keyboard keyboard{arrivals, options.steeringArrows ? options.keys : ControlKeys{}};
    window::Gamepad gamepad{arrivals, options.keys};
    live::Pacer pacer;
    Clock::duration frameGap;
    Clock::time_point nextFrame{};
    live::FlashGuard flashGuard{options.flashing};
    std::uint64_t shownChanges = 0;
    Labels shownLabels;
    Screen composed;  // the game's picture with the labels over it
    std::optional<Pause> pausedBy;
    std::size_t heldFrom = 0;  // what arrived before the pause; the rest never reaches the game
    Labels gameOver;           // the panel after a game's end
    bool hint = false;         // the title's line of help, until the game takes its first key
    std::string notice;        // a short message in the top left corner, until noticeEnd
    Clock::time_point noticeEnd{};
    bool redraw = true;
    bool closing = false;
    bool screenshotAsked = false;  // taken of the next picture shown, which is the game's now
    // A watched replay: the seeks asked for, its end and how far it stands, in virtual time.
    std::deque<WindowHost::Seek> seeks;
    std::optional<std::int64_t> length_ns;
    std::int64_t at_ns = 0;
    int shownProgress_px = -1;
    std::optional<Clock::time_point> titleBackAt;
    // The poll that what arrives now reaches the game at.
    std::int64_t nextPoll = 1;
};

WindowHost::Impl::Impl(const WindowOptions& options)
    : options(options),
      frame(options),
      picture(window::makePicture(frame, options)),
      pacer(options.speed, Clock::now()),
      frameGap(leastFrameGap(frame.refreshRate_hz())),
      hint(options.titleHint && options.liveKeys && options.badge.empty()) {
    displayLink.watch(frame.window());
    SDL_StartTextInput();
    if (!options.openingNotice.empty()) {
        notice = options.openingNotice;
        noticeEnd = Clock::now() + openingNoticeShown_s;
    }
}

void WindowHost::Impl::pump(std::int64_t virtual_ns) {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        handle(event, virtual_ns);
    }
    gamepad.repeat(Clock::now());
    if (live::SignalWatch::raised() || window::DisplayLink::lost()) {
        closing = true;
    }
}

void WindowHost::Impl::handle(const SDL_Event& event, std::int64_t virtual_ns) {
    switch (event.type) {
        case SDL_QUIT:
            closing = true;
            return;
        case SDL_WINDOWEVENT:
            windowEvent(event.window);
            break;
        case SDL_RENDER_TARGETS_RESET:
            redraw = true;
            return;
        case SDL_RENDER_DEVICE_RESET:
            picture->recreate();
            redraw = true;
            return;
        default:
            break;
    }
    if (!options.liveKeys && watchControl(event, virtual_ns)) {
        return;
    }
    hotkey(keyboard.handle(event), virtual_ns);
    gamepad.handle(event, Clock::now());
}

void WindowHost::Impl::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closing = true;
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            frameGap = leastFrameGap(frame.refreshRate_hz());
            redraw = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (options.pauseWhenAway) {
                pause(Pause::away);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            resume(Pause::away);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            resume(Pause::away);
            redraw = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
            redraw = true;
            break;
        default:
            break;
    }
}

void WindowHost::Impl::hotkey(KeyAction::Kind kind, std::int64_t virtual_ns) {
    switch (kind) {
        case KeyAction::Kind::toggleFullscreen:
            frame.toggleFullscreen();
            redraw = true;
            return;
        case KeyAction::Kind::slower:
            pacer.slower(virtual_ns);
            break;
        case KeyAction::Kind::faster:
            pacer.faster(virtual_ns);
            break;
        case KeyAction::Kind::normalSpeed:
            pacer.normal(virtual_ns);
            break;
        case KeyAction::Kind::pause:
            togglePause();
            return;
        case KeyAction::Kind::screenshot:
            screenshotAsked = options.saveScreenshot != nullptr;
            return;
        case KeyAction::Kind::help:
            if (pausedBy == Pause::help) {
                resume(Pause::help);
            } else {
                pausedBy.reset();
                pause(Pause::help);
            }
            return;
        default:
            return;
    }
    frame.setTitle(live::speedTitle(pacer.speed()));
    titleBackAt = Clock::now() + speedShown_s;
    notify("SPEED " + live::speedText(pacer.speed()));
}

// The keys of a watched replay; true when the event was one. Their text input, if any, goes to
// the keyboard, which hands it to nobody while a replay is watched.
bool WindowHost::Impl::watchControl(const SDL_Event& event, std::int64_t virtual_ns) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
        return false;
    }
    const std::optional<window::WatchKey> key = window::watchKey(event.key.keysym);
    if (!key) {
        return false;
    }
    const bool press = event.type == SDL_KEYDOWN;
    const bool repeat = event.key.repeat != 0;
    switch (*key) {
        case window::WatchKey::fastForward:
            if (!repeat) {
                pacer.setBoost(press ? fastForward : 1, virtual_ns);
            }
            break;
        case window::WatchKey::stop:
            closing = closing || press;
            break;
        case window::WatchKey::pause:
            if (press && !repeat) {
                togglePause();
            }
            break;
        case window::WatchKey::back:
            askSeek(press, WindowHost::Seek::back);
            break;
        case window::WatchKey::forward:
            askSeek(press, WindowHost::Seek::forward);
            break;
        case window::WatchKey::start:
            askSeek(press, WindowHost::Seek::start);
            break;
        case window::WatchKey::end:
            askSeek(press, WindowHost::Seek::end);
            break;
    }
    return true;
}

// A held seek key repeats at the keyboard's rate.
void WindowHost::Impl::askSeek(bool press, WindowHost::Seek seek) {
    if (press) {
        seeks.push_back(seek);
    }
}

void WindowHost::Impl::togglePause() {
    if (pausedBy) {
        resume(*pausedBy);
    } else {
        pause(Pause::key);
    }
}

void WindowHost::Impl::pause(Pause cause) {
    if (!pausedBy) {
        heldFrom = arrivals.count();
    }
    if (!pausedBy || cause == Pause::help) {
        pausedBy = cause;
    }
}

void WindowHost::Impl::resume(Pause cause) {
    if (pausedBy == cause) {
        pausedBy.reset();
    }
}

// The virtual clock stands still and the game is not called: the picture stays as it is. What is
// typed meanwhile is dropped, and real time is taken up again where it stopped.
void WindowHost::Impl::holdWhilePaused(std::int64_t virtual_ns, const Screen& screen) {
    if (!pausedBy) {
        return;
    }
    while (pausedBy && !closing && seeks.empty()) {
        showIfDue(screen);
        Clock::time_point wake = Clock::now() + pausedWake_ms;
        if (!notice.empty()) {
            wake = std::min(wake, noticeEnd);
        }
        if (framePending(screen)) {
            wake = std::min(wake, nextFrame);
        }
        sleepUntil(wake, virtual_ns);
        restoreTitle();
    }
    arrivals.keepFirst(heldFrom);
    pacer.holdAt(virtual_ns, Clock::now());
}

bool WindowHost::Impl::offerAnotherGame(const Screen& last, const std::vector<std::string>& panel) {
    pausedBy.reset();
    arrivals.discard();
    for (const std::string& line : panel) {
        gameOver.push_back({line, Label::Place::centre});
    }
    std::optional<std::uint8_t> key;
    while (!closing && !key) {
        showIfDue(last);
        sleepUntil(Clock::now() + pausedWake_ms, 0);
        restoreTitle();
        key = arrivals.takeAnswer();
    }
    gameOver.clear();
    pausedBy.reset();
    arrivals.discard();
    if (closing || !key || *key == live::escapeCode) {
        return false;
    }
    arrivals.key(*key);
    nextPoll = 1;
    pacer.holdAt(0, Clock::now());
    return true;
}

void WindowHost::Impl::notify(std::string text) {
    notice = std::move(text);
    noticeEnd = Clock::now() + speedShown_s;
}

// What the window shows over the picture now.
Labels WindowHost::Impl::labels() const {
    Labels shown;
    if (!notice.empty() && Clock::now() < noticeEnd) {
        shown.push_back({notice, Label::Place::topLeft});
    }
    if (!options.badge.empty()) {
        shown.push_back({options.badge, Label::Place::topRight});
    }
    if (hint) {
        const ControlKeys& keys = options.keys;
        shown.push_back(
            {"Any key starts - " + keyText(keys.left) + " and " + keyText(keys.right) + " steer",
             Label::Place::bottom});
        shown.push_back({keyText(keys.quit) + " quits - F1 for help", Label::Place::bottom});
    }
    if (options.liveKeys && (SDL_GetModState() & KMOD_CAPS) != 0) {
        shown.push_back({"CAPS LOCK", Label::Place::topRight});
    }
    if (!gameOver.empty()) {
        shown.insert(shown.end(), gameOver.begin(), gameOver.end());
    } else if (pausedBy == Pause::help) {
        const Labels help = helpPanel(options.keys, options.flashing);
        shown.insert(shown.end(), help.begin(), help.end());
    } else if (pausedBy) {
        shown.push_back({"PAUSED", Label::Place::centre});
    }
    return shown;
}

// Sleeps while the game is ahead of real time; a keystroke, a gamepad press or a request to
// close ends the sleep early, so that the game takes it at once.
void WindowHost::Impl::pace(std::int64_t virtual_ns, const Screen& screen) {
    pacer.forgiveStall(virtual_ns, Clock::now());
    const Clock::time_point deadline = pacer.deadline(virtual_ns);
    const std::size_t arrived = arrivals.count();
    showIfDue(screen);
    while (!closing && !pausedBy && seeks.empty() && arrivals.count() == arrived &&
           Clock::now() < deadline) {
        sleepUntil(wakeTime(deadline, screen), virtual_ns);
        showIfDue(screen);
    }
    restoreTitle();
}

Clock::time_point WindowHost::Impl::wakeTime(Clock::time_point deadline,
                                             const Screen& screen) const {
    Clock::time_point wake = deadline;
    if (framePending(screen)) {
        wake = std::min(wake, nextFrame);
    }
    if (!notice.empty()) {
        wake = std::min(wake, noticeEnd);
    }
    if (const std::optional<Clock::time_point> repeat = gamepad.nextRepeat()) {
        wake = std::min(wake, *repeat);
    }
    return wake;
}

// SDL wakes early when an event arrives. The timeout is rounded up: waking a little late costs
// nothing against absolute deadlines, waking early would spin.
void WindowHost::Impl::sleepUntil(Clock::time_point wake, std::int64_t virtual_ns) {
    const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now());
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::max<int>(1, static_cast<int>(timeout.count()))) == 1) {
        handle(event, virtual_ns);
    }
    pump(virtual_ns);
}

bool WindowHost::Impl::framePending(const Screen& screen) const {
    return redraw || screen.changes != shownChanges || labels() != shownLabels ||
           progress_px() != shownProgress_px;
}

// The columns of the progress bar that are done, or -1 when there is no bar.
int WindowHost::Impl::progress_px() const {
    if (!length_ns) {
        return -1;
    }
    const double done =
        static_cast<double>(at_ns) / static_cast<double>(std::max<std::int64_t>(*length_ns, 1));
    return static_cast<int>(std::clamp(done, 0.0, 1.0) * screenWidth);
}

void WindowHost::Impl::jumpedTo(std::int64_t virtual_ns, const Screen& screen) {
    at_ns = virtual_ns;
    pacer.holdAt(virtual_ns, Clock::now());
    redraw = true;
    nextFrame = Clock::now();
    showIfDue(screen);
    holdWhilePaused(virtual_ns, screen);
}

// The picture is saved as the game has it: the window's messages are not in it.
void WindowHost::Impl::saveIfAsked(const Screen& screen) {
    if (screenshotAsked) {
        screenshotAsked = false;
        notify(options.saveScreenshot(screen) ? "screenshot saved" : "screenshot failed");
    }
}

// An unchanged picture is neither uploaded nor shown again.
void WindowHost::Impl::showIfDue(const Screen& screen) {
    saveIfAsked(screen);
    if (!framePending(screen) || Clock::now() < nextFrame) {
        return;
    }
    if (notice.empty() || Clock::now() >= noticeEnd) {
        notice.clear();
    }
    shownLabels = labels();
    shownProgress_px = progress_px();
    const Screen& game = flashGuard.present(screen, Clock::now());
    if (shownLabels.empty() && shownProgress_px < 0) {
        picture->show(game, redraw);
    } else {
        window::drawLabels(game, shownLabels, composed);
        if (shownProgress_px >= 0) {
            window::drawProgress(shownProgress_px, composed);
        }
        picture->show(composed, redraw);
    }
    redraw = false;
    nextFrame = Clock::now() + frameGap;
    // A picture held back is still to be shown, when the guard lets it through.
    if (const std::optional<Clock::time_point> held = flashGuard.heldUntil()) {
        nextFrame = std::max(nextFrame, *held);
    } else {
        shownChanges = screen.changes;
    }
}

void WindowHost::Impl::restoreTitle() {
    if (titleBackAt && Clock::now() >= *titleBackAt) {
        frame.setTitle(live::windowTitle);
        titleBackAt.reset();
    }
}

// The run ends only here, at a virtual time that a replay of its record reaches again.
void WindowHost::Impl::endIfClosing(std::int64_t virtual_ns, Replay& record) const {
    if (closing) {
        record.closedAt_ns = virtual_ns;
        throw ProgramEnd{EndReason::closed};
    }
}

// A Ctrl+Break is handed over as soon as it is read, not at the next poll: the game's next print
// acts on it, as on the PC, where the break sets its mark the moment it is pressed.
void WindowHost::Impl::handOverBreak(std::int64_t virtual_ns, Replay& record) {
    if (options.liveKeys && arrivals.holdBreak()) {
        arrivals.handOver(record, nextPoll, virtual_ns);
    }
}

WindowHost::WindowHost(const WindowOptions& options) : impl_(std::make_unique<Impl>(options)) {}

WindowHost::~WindowHost() = default;

bool WindowHost::offerAnotherGame(const Screen& last, const std::vector<std::string>& panel) {
    return impl_->offerAnotherGame(last, panel);
}

std::optional<std::string> WindowHost::lostDisplay() const {
    return window::DisplayLink::lost();
}

// Only hands over what has already arrived: the window is read in keepPace, so a close request
// is acted on there.
void WindowHost::beforePoll(std::int64_t poll, Replay& record) {
    impl_->nextPoll = poll + 1;
    if (impl_->arrivals.count() > 0) {
        impl_->hint = false;
    }
    if (impl_->options.liveKeys) {
        impl_->arrivals.handOver(record, poll);
    } else {
        impl_->arrivals.discard();
    }
}

void WindowHost::beginGame(const std::vector<InputItem>& typed) {
    impl_->options.badge.clear();
    impl_->pausedBy.reset();
    impl_->arrivals.discard();
    for (const InputItem& item : typed) {
        impl_->arrivals.add(item);
    }
    impl_->nextPoll = 1;
    impl_->redraw = true;
    impl_->pacer.holdAt(0, Clock::now());
}

std::optional<WindowHost::Seek> WindowHost::takeSeek() {
    if (impl_->seeks.empty()) {
        return std::nullopt;
    }
    const Seek seek = impl_->seeks.front();
    impl_->seeks.pop_front();
    return seek;
}

void WindowHost::jumpedTo(std::int64_t virtual_ns, const Screen& screen) {
    impl_->jumpedTo(virtual_ns, screen);
}

void WindowHost::setLength(std::int64_t end_ns) {
    impl_->length_ns = end_ns;
}

void WindowHost::keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) {
    impl_->at_ns = virtual_ns;
    impl_->pump(virtual_ns);
    impl_->endIfClosing(virtual_ns, record);
    impl_->holdWhilePaused(virtual_ns, screen);
    impl_->endIfClosing(virtual_ns, record);
    impl_->pace(virtual_ns, screen);
    impl_->holdWhilePaused(virtual_ns, screen);
    impl_->handOverBreak(virtual_ns, record);
    impl_->endIfClosing(virtual_ns, record);
}

}  // namespace frondel
