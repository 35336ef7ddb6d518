// The web host's pace: it takes what the page gathered, shows the picture once an animation frame
// and waits for the next frame while the game is ahead of real time.
#include "hosts/web/host.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "hosts/live/help.h"
#include "hosts/live/key_map.h"
#include "hosts/live/prompts.h"
#include "hosts/live/viewer_text.h"
#include "hosts/web/page_bridge.h"

namespace frondel {

namespace {

using Clock = std::chrono::steady_clock;
using web::PageInput;

// The game runs on while it is at most this far ahead of real time: a frame of a 60 Hz display.
constexpr std::chrono::microseconds frameGap{16'667};
// While the run goes on without the page, the page is let to show and listen this often: often
// enough for a stop to be taken at once, seldom enough to cost the run little.
constexpr std::chrono::milliseconds busyTurn_ms{100};

const WebHost* shownHost = nullptr;

}  // namespace

WebHost::WebHost(const HostOptions& shown)
    : hud_(shown.hud),
      hints_(shown.titleHint && shown.liveKeys),
      play_(shown.liveKeys, shown.speed),
      flashGuard_(shown.flashing),
      hallOfFame_(shown.hallOfFame),
      arrows_(shown.steeringArrows ? shown.keys : ControlKeys{}) {
    shownHost = this;
    play_.askBeforeQuit(shown.confirmQuit ? shown.keys.quit : 0);
    std::string help;
    for (const std::string& line : live::helpPanel(shown, "  ?flashing=reduced: page  ")) {
        help += line + "\n";
    }
    web::setHelp(help.c_str());
    if (!shown.openingNotice.empty()) {
        web::showOpeningNotice(shown.openingNotice.c_str());
    }
}

WebHost::~WebHost() {
    shownHost = nullptr;
}

const WebHost* WebHost::current() {
    return shownHost;
}

void WebHost::takeArrivals(std::int64_t virtual_ns) {
    while (const std::optional<PageInput> input = web::nextPageInput()) {
        switch (input->kind) {
            case PageInput::Kind::key:
                play_.arrivals.key(static_cast<std::uint8_t>(input->value));
                break;
            case PageInput::Kind::scan:
                live::typeScan(play_.arrivals, arrows_, static_cast<std::uint8_t>(input->value));
                break;
            case PageInput::Kind::ctrlBreak:
                play_.arrivals.ctrlBreak();
                break;
            case PageInput::Kind::slower:
                play_.pacer.slower(virtual_ns);
                showSpeed();
                break;
            case PageInput::Kind::faster:
                play_.pacer.faster(virtual_ns);
                showSpeed();
                break;
            case PageInput::Kind::normalSpeed:
                play_.pacer.normal(virtual_ns);
                showSpeed();
                break;
            case PageInput::Kind::hallOfFame:
                showHallOfFame();
                break;
            case PageInput::Kind::pause:
                play_.togglePause();
                break;
            case PageInput::Kind::watch:
                if (!play_.liveKeys()) {
                    play_.watch(static_cast<live::WatchKey>(input->value >> 2),
                                (input->value & 1) != 0, (input->value & 2) != 0, virtual_ns);
                }
                break;
        }
    }
    // The page holds the game while its tab is hidden or its help shown.
    if (web::pageHolds()) {
        play_.pause(live::Play::Pause::away);
    } else {
        play_.resume(live::Play::Pause::away);
    }
}

namespace {

// A pixel's red, green, blue and opacity, as its four bytes lie in memory.
using Colours = std::array<std::uint32_t, 16>;
using RgbaLine = std::array<std::uint32_t, screenWidth>;
constexpr std::size_t rgbaRow = sizeof(RgbaLine);

// The palette's 16 colours, looked up once a picture.
Colours coloursOf(const Screen& screen) {
    Colours colours{};
    for (std::size_t entry = 0; entry < colours.size(); ++entry) {
        const Rgb colour = displayColour(screen.palette[entry]);
        const std::array<std::uint8_t, 4> bytes{colour.red, colour.green, colour.blue, 0xFF};
        std::memcpy(&colours[entry], bytes.data(), bytes.size());
    }
    return colours;
}

void rowToRgba(const Screen& screen, const Colours& colours, int row, RgbaLine& out) {
    const std::size_t first = screen.index(0, row);
    for (std::size_t pixel = 0; pixel < out.size(); ++pixel) {
        out[pixel] = colours[screen.pixels[first + pixel] & 15];
    }
}

}  // namespace

void toRgba(const Screen& screen, Rgba& out) {
    const Colours colours = coloursOf(screen);
    RgbaLine line{};
    for (int row = 0; row < screenHeight; ++row) {
        rowToRgba(screen, colours, row, line);
        std::memcpy(&out[static_cast<std::size_t>(row) * rgbaRow], line.data(), rgbaRow);
    }
}

RgbaRows updateRgba(const Screen& screen, Rgba& shown) {
    const Colours colours = coloursOf(screen);
    RgbaRows changed{screenHeight, 0};
    RgbaLine line{};
    for (int row = 0; row < screenHeight; ++row) {
        rowToRgba(screen, colours, row, line);
        std::uint8_t* const at = &shown[static_cast<std::size_t>(row) * rgbaRow];
        if (std::memcmp(at, line.data(), rgbaRow) != 0) {
            std::memcpy(at, line.data(), rgbaRow);
            changed.first = std::min(changed.first, row);
            changed.end = row + 1;
        }
    }
    return changed.end == 0 ? RgbaRows{} : changed;
}

void WebHost::showSpeed() const {
    web::showNotice(("SPEED " + live::speedText(play_.pacer.speed())).c_str());
}

// The page holds the game while it shows the table, as it does for its help; the program only
// reads the table for it.
void WebHost::showHallOfFame() const {
    if (!hallOfFame_) {
        return;
    }
    const FameView view = hallOfFame_();
    std::string lines;
    for (const std::string& line : view.lines) {
        lines += line + "\n";
    }
    std::string replays;
    for (const std::string& replay : view.replays) {
        replays += replay + "\n";
    }
    web::showHallOfFame(lines.c_str(), replays.c_str(), static_cast<int>(view.firstEntry));
}

// The picture is converted only when it changed since it was last shown, or was held back.
void WebHost::show(const Screen& screen) {
    if (shownOnce_ && screen.changes == shownChanges_) {
        return;
    }
    const RgbaRows changed = updateRgba(flashGuard_.present(screen, Clock::now()), rgba_);
    // A picture held back is still to be shown, at a later frame.
    if (!flashGuard_.heldUntil()) {
        shownChanges_ = screen.changes;
    }
    // The page redraws only the rows that changed, and draws nothing when none did.
    if (!shownOnce_ || changed.end > changed.first) {
        const RgbaRows rows = shownOnce_ ? changed : RgbaRows{0, screenHeight};
        web::showOnPage(rgba_.data(), rows.first, rows.end - rows.first);
    }
    shownOnce_ = true;
}

// The picture stays as it is while the page holds the game, or the viewer of a replay paused it.
void WebHost::holdWhilePaused(std::int64_t virtual_ns, const Screen& screen) {
    if (!play_.pausedBy()) {
        return;
    }
    show(screen);
    // The page says itself why it holds the game (the help, a hidden tab).
    std::string shownPanel;
    const auto showPausePanel = [&] {
        std::string lines;
        if (play_.pausedBy() != live::Play::Pause::away) {
            for (const std::string& line : play_.pausePanel()) {
                lines += line + "\n";
            }
        }
        if (lines != shownPanel) {
            shownPanel = lines;
            web::showPanel(lines.c_str());
        }
    };
    showPausePanel();
    play_.holdWhilePaused(virtual_ns, [&] {
        web::awaitPlayer();
        takeArrivals(virtual_ns);
        showPausePanel();
    });
    if (!shownPanel.empty()) {
        web::showPanel("");
    }
}

void WebHost::showProgress(std::int64_t virtual_ns) {
    const int columns = length_ns_ ? live::progressColumns(virtual_ns, *length_ns_) : -1;
    if (columns != shownProgress_) {
        shownProgress_ = columns;
        web::showProgress(columns);
    }
}

void WebHost::beforePoll(std::int64_t poll, Replay& record) {
    record_ = &record;
    if (!ready_) {
        ready_ = true;
        web::tellReady();
    }
    keysTaken_ = keysTaken_ || play_.arrivals.count() > 0;
    play_.beforePoll(poll, record);
}

// The game runs on until it is more than a frame ahead of real time, then sleeps until real time
// has caught up and shows the picture of that moment: a wake-up a frame at most, not one a pace
// step, and no wake-up for the browser's own frames. Something typed ends the sleep early, so
// that the game takes it at once, and what it changed is shown at once.
void WebHost::keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) {
    if (busyUntil_) {
        busyUntil_.reset();
        web::showBusy("");
    }
    screen_ = &screen;
    record_ = &record;
    takeArrivals(virtual_ns);
    showProgress(virtual_ns);
    play_.endIfClosing(virtual_ns, record);
    holdWhilePaused(virtual_ns, screen);
    play_.endIfClosing(virtual_ns, record);
    // Read once a pace step, which comes at every poll: the clock is a call out to the page.
    const Clock::time_point now = Clock::now();
    play_.pacer.forgiveStall(virtual_ns, now);
    const Clock::time_point deadline = play_.pacer.deadline(virtual_ns);
    const std::size_t arrived = play_.arrivals.count();
    if (keysTaken_ && screen.changes != shownChanges_) {
        keysTaken_ = false;
        show(screen);
    }
    if (deadline - now > frameGap) {
        while (Clock::now() < deadline && play_.undisturbed(arrived)) {
            // Rounded up: waking a little late costs nothing against absolute deadlines.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            web::awaitIdle(static_cast<int>(wait.count()));
            takeArrivals(virtual_ns);
        }
        show(screen);
    }
    holdWhilePaused(virtual_ns, screen);
    play_.handOverBreak(virtual_ns, record);
    play_.endIfClosing(virtual_ns, record);
}

GameOverAnswer WebHost::offerAnotherGame(const Screen& last, const GameOverPanel& panel) {
    screen_ = nullptr;  // the game's picture is gone with its run
    show(last);
    std::string shown;
    GameOverAnswer answer =
        play_.answerAnotherGame(panel, [&](const std::vector<std::string>& lines) {
            std::string text;
            for (const std::string& line : lines) {
                text += line + "\n";
            }
            if (text != shown) {
                shown = text;
                web::showPanel(text.c_str());
            }
            web::awaitPlayer();
            takeArrivals(0);
        });
    web::showPanel("");
    if (answer.another) {
        ready_ = false;  // the new run tells the page again when its title is complete
        showStatus({});  // and its title has no badge
    }
    return answer;
}

void WebHost::beginGame(const std::vector<InputItem>& typed) {
    screen_ = nullptr;
    ready_ = false;
    play_.beginGame(typed);
}

void WebHost::showStatus(const live::GameStatus& status) {
    play_.setStatus(status);
    const std::string badge = hud_ ? live::hudLine(status).value_or("") : "";
    const std::string hint = hints_ ? live::stageHint(status).value_or("") : "";
    if (badge != shownBadge_ || hint != shownHint_) {
        shownBadge_ = badge;
        shownHint_ = hint;
        web::showStatus(badge.c_str(), hint.c_str());
    }
}

std::optional<PlayerHost::Seek> WebHost::takeSeek() {
    return play_.takeSeek();
}

// The program holds the page between its turns: it takes its turn only now and then, and only
// for a moment, so that the page can draw and hear what the player does.
void WebHost::busy(std::int64_t virtual_ns, Replay& record, const Screen& picture,
                   const std::string& progress) {
    if (busyUntil_ && Clock::now() < *busyUntil_) {
        return;
    }
    show(picture);
    showProgress(virtual_ns);
    web::showBusy(progress.c_str());
    web::awaitIdle(0);
    takeArrivals(virtual_ns);
    play_.endIfClosing(virtual_ns, record);
    busyUntil_ = Clock::now() + busyTurn_ms;
}

bool WebHost::offerWatchAgain(const Screen& last) {
    if (play_.closing()) {
        return false;
    }
    screen_ = nullptr;  // the game's picture is gone with its run
    std::string lines;
    for (const std::string& line : live::endOfReplayPanel()) {
        lines += line + "\n";
    }
    show(last);
    web::showPanel(lines.c_str());
    const bool again = play_.answerWatchAgain([this] {
        web::awaitPlayer();
        takeArrivals(0);
    });
    web::showPanel("");
    return again;
}

// The seek landed: where, of how long, is said for a moment.
void WebHost::jumpedTo(std::int64_t virtual_ns, const Screen& screen) {
    if (busyUntil_) {
        busyUntil_.reset();
        web::showBusy("");
    }
    if (length_ns_) {
        web::showNotice(
            live::seekReadout(virtual_ns, *length_ns_).c_str(),
            static_cast<int>(std::chrono::milliseconds{live::seekReadoutShown_s}.count()));
    }
    screen_ = &screen;
    show(screen);
    showProgress(virtual_ns);
    play_.pacer.holdAt(virtual_ns, Clock::now());
    holdWhilePaused(virtual_ns, screen);
}

void WebHost::setLength(std::int64_t end_ns) {
    length_ns_ = end_ns;
}

}  // namespace frondel
