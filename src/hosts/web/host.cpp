// The web host's pace: it takes what the page gathered, shows the picture once an animation frame
// and waits for the next frame while the game is ahead of real time.
#include "hosts/web/host.h"

#include <algorithm>
#include <chrono>

#include "hosts/live/code_page.h"
#include "hosts/live/help.h"
#include "hosts/web/page_bridge.h"

namespace frondel {

namespace {

using Clock = std::chrono::steady_clock;
using web::PageInput;

// The game runs on while it is at most this far ahead of real time: a frame of a 60 Hz display.
constexpr std::chrono::microseconds frameGap{16'667};

const WebHost* shownHost = nullptr;

}  // namespace

WebHost::WebHost(const WindowOptions& shown)
    : play_(shown.liveKeys, shown.speed), flashGuard_(shown.flashing) {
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
            case PageInput::Kind::character:
                // A character the PC lacks types nothing, as in the window.
                if (const std::optional<std::uint8_t> code = live::pcCharacterCode(input->value)) {
                    play_.arrivals.key(*code);
                }
                break;
            case PageInput::Kind::key:
                play_.arrivals.key(static_cast<std::uint8_t>(input->value));
                break;
            case PageInput::Kind::scan:
                play_.arrivals.scan(static_cast<std::uint8_t>(input->value));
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

// Each pixel through the palette's 16 colours, looked up once a picture.
void toRgba(const Screen& screen, Rgba& out) {
    std::array<std::array<std::uint8_t, 4>, 16> colours{};
    for (std::size_t entry = 0; entry < colours.size(); ++entry) {
        const Rgb colour = displayColour(screen.palette[entry]);
        colours[entry] = {colour.red, colour.green, colour.blue, 0xFF};
    }
    for (std::size_t pixel = 0; pixel < screenPixels; ++pixel) {
        std::copy_n(colours[screen.pixels[pixel] & 15].data(), 4, &out[pixel * 4]);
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
        web::awaitPlayer();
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
    keysTaken_ = keysTaken_ || play_.arrivals.count() > 0;
    play_.beforePoll(poll, record);
}

// The game runs on until it is more than a frame ahead of real time, then sleeps until real time
// has caught up and shows the picture of that moment: a wake-up a frame at most, not one a pace
// step, and no wake-up for the browser's own frames. Something typed ends the sleep early, so
// that the game takes it at once, and what it changed is shown at once.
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
    if (keysTaken_ && screen.changes != shownChanges_) {
        keysTaken_ = false;
        show(screen);
    }
    if (deadline - Clock::now() > frameGap) {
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

bool WebHost::offerAnotherGame(const Screen& last, const std::vector<std::string>& panel) {
    screen_ = nullptr;  // the game's picture is gone with its run
    std::string lines;
    for (const std::string& line : panel) {
        lines += line + "\n";
    }
    show(last);
    web::showPanel(lines.c_str());
    const bool another = play_.answerAnotherGame([this] {
        web::awaitPlayer();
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
