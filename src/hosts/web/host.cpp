// The web host's pace: it takes what the page gathered, shows the picture once an animation frame
// and waits for the next frame while the game is ahead of real time.
#include "hosts/web/host.h"

#include <algorithm>

#include "hosts/live/help.h"
#include "hosts/live/key_map.h"
#include "hosts/web/page_bridge.h"

namespace frondel {

namespace {

using Clock = std::chrono::steady_clock;
using web::PageInput;

// While paused or offering another game the host wakes this often only to read gamepads.
constexpr int heldWake_ms = 250;
// With nothing new to show, a wait for real time to catch up takes about one frame's time.
constexpr int unchangedWait_ms = 16;

const WebHost* shownHost = nullptr;

}  // namespace

WebHost::WebHost(const WindowOptions& shown)
    : play_(shown.liveKeys, shown.speed),
      flashGuard_(shown.flashing),
      arrows_(shown.steeringArrows ? shown.keys : ControlKeys{}) {
    shownHost = this;
    std::string help;
    for (const std::string& line : live::controlsHelp(shown.keys, false)) {
        help += line + "\n";
    }
    web::setHelp(help.c_str());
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
            case PageInput::Kind::watch:
                if (!play_.liveKeys()) {
                    play_.watch(static_cast<live::WatchKey>(input->value >> 2),
                                (input->value & 1) != 0, (input->value & 2) != 0, virtual_ns);
                }
                break;
        }
    }
    // The page holds the game while its tab is hidden, its pause key is down or its help shown.
    if (web::pageHolds()) {
        play_.pause(live::Play::Pause::away);
    } else {
        play_.resume(live::Play::Pause::away);
    }
}

void toRgba(const Screen& screen, Rgba& out) {
    std::array<std::uint32_t, screenPixels> rgb{};
    toRgb(screen, rgb);
    for (std::size_t pixel = 0; pixel < screenPixels; ++pixel) {
        out[pixel * 4] = static_cast<std::uint8_t>(rgb[pixel] >> 16);
        out[pixel * 4 + 1] = static_cast<std::uint8_t>(rgb[pixel] >> 8);
        out[pixel * 4 + 2] = static_cast<std::uint8_t>(rgb[pixel]);
        out[pixel * 4 + 3] = 0xFF;
    }
}

void WebHost::showSpeed() const {
    web::showNotice(("SPEED " + live::speedText(play_.pacer.speed())).c_str());
}

// The picture is converted only when it changed since it was last shown, or was held back.
void WebHost::show(const Screen& screen) {
    if (shownOnce_ && screen.changes == shownChanges_) {
        return;
    }
    toRgba(flashGuard_.present(screen, Clock::now()), rgba_);
    // A picture held back is still to be shown, at a later frame.
    if (!flashGuard_.heldUntil()) {
        shownChanges_ = screen.changes;
    }
    shownOnce_ = true;
    web::showOnPage(rgba_.data());
}

// The picture stays as it is while the page holds the game, or the viewer of a replay paused it.
void WebHost::holdWhilePaused(std::int64_t virtual_ns, const Screen& screen) {
    if (!play_.pausedBy()) {
        return;
    }
    show(screen);
    const bool viewerPaused = play_.pausedBy() == live::Play::Pause::key;
    if (viewerPaused) {
        web::showPanel("PAUSED");
    }
    play_.holdWhilePaused(virtual_ns, [&] {
        web::awaitIdle(heldWake_ms);
        takeArrivals(virtual_ns);
    });
    if (viewerPaused) {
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
    play_.beforePoll(poll, record);
}

// Waits for frames while the game is ahead of real time; something typed ends the wait, so that
// the game takes it at once.
void WebHost::keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) {
    screen_ = &screen;
    record_ = &record;
    takeArrivals(virtual_ns);
    showProgress(virtual_ns);
    play_.endIfClosing(virtual_ns, record);
    holdWhilePaused(virtual_ns, screen);
    play_.endIfClosing(virtual_ns, record);
    play_.pacer.forgiveStall(virtual_ns, Clock::now());
    const Clock::time_point deadline = play_.pacer.deadline(virtual_ns);
    const std::size_t arrived = play_.arrivals.count();
    while (Clock::now() < deadline && play_.undisturbed(arrived)) {
        // An unchanged picture needs no frame, and a page that asks for none costs far less.
        if (shownOnce_ && screen.changes == shownChanges_) {
            web::awaitIdle(unchangedWait_ms);
        } else {
            show(screen);
            web::awaitFrame();
        }
        takeArrivals(virtual_ns);
    }
    holdWhilePaused(virtual_ns, screen);
    play_.handOverBreak(virtual_ns, record);
    play_.endIfClosing(virtual_ns, record);
}

bool WebHost::offerAnotherGame(const Screen& last, const std::vector<std::string>& panel) {
    screen_ = nullptr;  // the game's picture is gone with its run
    std::string lines;
    for (const std::string& line : panel) {
        lines += line + "\n";
    }
    show(last);
    web::showPanel(lines.c_str());
    const bool another = play_.answerAnotherGame([this] {
        web::awaitIdle(heldWake_ms);
        takeArrivals(0);
    });
    web::showPanel("");
    if (another) {
        ready_ = false;  // the new run tells the page again when its title is complete
    }
    return another;
}

void WebHost::beginGame(const std::vector<InputItem>& typed) {
    screen_ = nullptr;
    ready_ = false;
    play_.beginGame(typed);
}

std::optional<PlayerHost::Seek> WebHost::takeSeek() {
    return play_.takeSeek();
}

void WebHost::jumpedTo(std::int64_t virtual_ns, const Screen& screen) {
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
