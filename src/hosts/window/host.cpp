// The window host's life and pace: it opens the window, gathers what the player types between
// polls, shows the picture at the display's rate and sleeps while the game is ahead of real time.
#include "hosts/window/host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "hosts/live/flashing.h"
#include "hosts/live/help.h"
#include "hosts/live/play.h"
#include "hosts/live/prompts.h"
#include "hosts/live/signals.h"
#include "hosts/live/title.h"
#include "hosts/live/viewer_text.h"
#include "hosts/window/frames.h"
#include "hosts/window/gamepad.h"
#include "hosts/window/keyboard.h"
#include "hosts/window/notice.h"
#include "hosts/window/overlay.h"
#include "hosts/window/sdl_window.h"
#include "hosts/window/x_connection_guard.h"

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

// The controls, as every host a player watches shows them (the viewer's while a replay is
// watched), and the flashing in force.
Labels helpPanel(const WindowOptions& options) {
    Labels labels;
    const bool screenshotKey = options.saveScreenshot != nullptr;
    for (std::string& line : options.liveKeys ? live::controlsHelp(options.keys, screenshotKey)
                                              : live::viewerHelp(screenshotKey)) {
        labels.push_back({std::move(line), Label::Place::centre});
    }
    for (std::string& line : live::flashingHelp(options.flashing, "  set in frondel.conf      ")) {
        labels.push_back({std::move(line), Label::Place::centre});
    }
    return labels;
}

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
    void notify(std::string text, Clock::duration shown = speedShown_s);
    void showHallOfFame();
    bool watchFromFame(const SDL_Event& event);
    GameOverAnswer offerAnotherGame(const Screen& last, const GameOverPanel& panel);
    void busy(std::int64_t virtual_ns, Replay& record, const Screen& picture,
              const std::string& progress);
    bool offerWatchAgain(const Screen& last);
    Labels labels() const;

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
    Labels gameOver;                       // the panel after a game's end
    Labels fame;                           // the hall of fame as read when F2 showed it
    std::vector<std::string> fameReplays;  // its entries' replays, best first
    bool hint = false;               // the title's line of help, until the game takes its first key
    std::optional<std::string> hud;  // the HUD badge's line for where the game stands
    window::Notice notice;
    // Keys reached the game since the last frame shown: the next frame is waited for, not left
    // to the next pace step's wake-up.
    bool awaited = false;
    bool screenshotAsked = false;  // taken of the next picture shown, which is the game's now
    // A watched replay: its end and how far it stands, in virtual time.
    std::optional<std::int64_t> length_ns;
    std::int64_t at_ns = 0;
    std::string busyText;  // how far a long seek or the reading of the replay has come
    std::optional<Clock::time_point> titleBackAt;
};

WindowHost::Impl::Impl(const WindowOptions& options)
    : options(options),
      sdlWindow(options),
      frames(sdlWindow, options),
      play(options.liveKeys, options.speed),
      hint(options.titleHint && options.liveKeys && options.badge.empty()) {
    play.askBeforeQuit(options.confirmQuit ? options.keys.quit : 0);
    xGuard.watch(sdlWindow.window());
    SDL_StartTextInput();
    if (!options.openingNotice.empty()) {
        notice.show(options.openingNotice, openingNoticeShown_s);
    }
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
    titleBackAt = Clock::now() + speedShown_s;
    notify("SPEED " + live::speedText(play.pacer.speed()));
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
        if (const std::optional<Clock::time_point> noticeEnd = notice.end()) {
            wake = std::min(wake, *noticeEnd);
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
            gameOver.clear();
            for (const std::string& line : lines) {
                gameOver.push_back({line, Label::Place::centre});
            }
            showIfDue(last);
            sleepUntil(Clock::now() + pausedWake_ms, 0);
            restoreTitle();
        });
    gameOver.clear();
    if (answer.another) {
        hud.reset();  // the next game's title has none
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
        fame.clear();
        for (std::string& line : view.lines) {
            fame.push_back({std::move(line), Label::Place::centre});
        }
        if (!view.replays.empty()) {
            fame.push_back({"1 to 9, 0: watch that game", Label::Place::centre});
        }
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
    at_ns = virtual_ns;
    busyText = progress;
    showIfDue(picture);
    restoreTitle();
}

bool WindowHost::Impl::offerWatchAgain(const Screen& last) {
    busyText.clear();
    for (const std::string& line : live::endOfReplayPanel()) {
        gameOver.push_back({line, Label::Place::centre});
    }
    const bool again = play.answerWatchAgain([&] {
        showIfDue(last);
        sleepUntil(Clock::now() + pausedWake_ms, 0);
        restoreTitle();
    });
    gameOver.clear();
    frames.redrawAll();
    return again;
}

void WindowHost::Impl::notify(std::string text, Clock::duration shown) {
    notice.show(std::move(text), shown);
}

// What the window shows over the picture now.
Labels WindowHost::Impl::labels() const {
    Labels shown;
    if (const std::optional<std::string> text = notice.text()) {
        for (std::size_t start = 0; start <= text->size();) {
            const std::size_t end = std::min(text->find('\n', start), text->size());
            shown.push_back({text->substr(start, end - start), Label::Place::topLeft});
            start = end + 1;
        }
    }
    if (!options.badge.empty()) {
        shown.push_back({options.badge, Label::Place::topRight});
    }
    if (!busyText.empty()) {
        shown.push_back({busyText, Label::Place::centre});
    }
    if (hint) {
        const ControlKeys& keys = options.keys;
        shown.push_back({"Any key starts - " + live::keyText(keys.left) + " and " +
                             live::keyText(keys.right) + " steer",
                         Label::Place::bottom});
        shown.push_back({live::keyText(keys.quit) + " quits - F1 help - F2 hall of fame",
                         Label::Place::bottom});
    }
    const std::optional<std::string> stageHint = live::stageHint(play.status());
    if (options.titleHint && options.liveKeys && stageHint) {
        shown.push_back({*stageHint, Label::Place::bottom});
    }
    // At the bottom edge, over the ground, where nothing of the game moves.
    if (options.hud && hud) {
        shown.push_back({*hud, Label::Place::bottom});
    }
    if (options.liveKeys && (SDL_GetModState() & KMOD_CAPS) != 0) {
        shown.push_back({"CAPS LOCK", Label::Place::topRight});
    }
    // The hall of fame may be shown over the game-over panel too.
    if (play.pausedBy() == live::Play::Pause::fame) {
        shown.insert(shown.end(), fame.begin(), fame.end());
    } else if (!gameOver.empty()) {
        shown.insert(shown.end(), gameOver.begin(), gameOver.end());
    } else if (play.pausedBy() == live::Play::Pause::help) {
        const Labels help = helpPanel(options);
        shown.insert(shown.end(), help.begin(), help.end());
    } else {
        for (std::string& line : play.pausePanel()) {
            shown.push_back({std::move(line), Label::Place::centre});
        }
    }
    return shown;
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
    if (const std::optional<Clock::time_point> noticeEnd = notice.end()) {
        wake = std::min(wake, *noticeEnd);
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

// The labels and the columns of the progress bar that are done, or -1 when there is no bar.
window::Overlay WindowHost::Impl::overlay() const {
    return {labels(), length_ns ? live::progressColumns(at_ns, *length_ns) : -1};
}

// The seek landed: where, of how long, is said for a moment.
void WindowHost::Impl::jumpedTo(std::int64_t virtual_ns, const Screen& screen) {
    at_ns = virtual_ns;
    busyText.clear();
    if (length_ns) {
        notify(live::seekReadout(virtual_ns, *length_ns), live::seekReadoutShown_s);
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
        notify(live::screenshotNotice(options.saveScreenshot(screen), options.screenshotFolder));
    }
}

void WindowHost::Impl::showIfDue(const Screen& screen) {
    saveIfAsked(screen);
    if (!frames.due(screen, overlay())) {
        return;
    }
    notice.forgetIfOver();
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
        impl_->hint = false;
    }
    impl_->awaited = impl_->awaited || (impl_->play.liveKeys() && impl_->play.arrivals.count() > 0);
    impl_->play.beforePoll(poll, record);
}

void WindowHost::showStatus(const live::GameStatus& status) {
    impl_->play.setStatus(status);
    impl_->hud = live::hudLine(status);
}

void WindowHost::beginGame(const std::vector<InputItem>& typed) {
    impl_->options.badge.clear();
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
    impl_->length_ns = end_ns;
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
    impl_->at_ns = virtual_ns;
    impl_->busyText.clear();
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
