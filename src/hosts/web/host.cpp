// The web host's pace: it takes what the page gathered, shows the picture once an animation frame
// and waits for the next frame while the game is ahead of real time.
#include "hosts/web/host.h"

#include <algorithm>

#include "hosts/live/text.h"
#include "hosts/web/page_bridge.h"

namespace frondel {

namespace {

using Clock = std::chrono::steady_clock;
using web::PageInput;

// While paused or offering another game the host wakes this often only to read gamepads.
constexpr int heldWake_ms = 250;
// With nothing new to show, a wait for real time to catch up takes about one frame's time.
constexpr int unchangedWait_ms = 16;

}  // namespace

WebHost::WebHost(bool liveKeys, double speed, live::Flashing flashing)
    : liveKeys_(liveKeys), pacer_(speed, Clock::now()), flashGuard_(flashing) {}

WebHost::~WebHost() = default;

void WebHost::takeArrivals(std::int64_t virtual_ns) {
    while (const std::optional<PageInput> input = web::nextPageInput()) {
        switch (input->kind) {
            case PageInput::Kind::character:
                // A character the PC lacks types nothing, as in the window.
                if (const std::optional<std::uint8_t> code = live::pcCharacterCode(input->value)) {
                    arrivals_.key(*code);
                }
                break;
            case PageInput::Kind::key:
                arrivals_.key(static_cast<std::uint8_t>(input->value));
                break;
            case PageInput::Kind::scan:
                arrivals_.scan(static_cast<std::uint8_t>(input->value));
                break;
            case PageInput::Kind::ctrlBreak:
                arrivals_.ctrlBreak();
                break;
            case PageInput::Kind::slower:
                pacer_.slower(virtual_ns);
                showSpeed();
                break;
            case PageInput::Kind::faster:
                pacer_.faster(virtual_ns);
                showSpeed();
                break;
            case PageInput::Kind::normalSpeed:
                pacer_.normal(virtual_ns);
                showSpeed();
                break;
        }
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
    web::showNotice(("SPEED " + live::speedText(pacer_.speed())).c_str());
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

// The virtual clock stands still and the game is not called. What is typed meanwhile is
// dropped, and real time is taken up again where it stopped: a hidden tab does not catch up.
void WebHost::holdWhilePaused(std::int64_t virtual_ns, const Screen& screen) {
    if (!web::pageHolds()) {
        return;
    }
    const std::size_t heldFrom = arrivals_.count();
    show(screen);
    while (web::pageHolds()) {
        web::awaitIdle(heldWake_ms);
        takeArrivals(virtual_ns);
    }
    arrivals_.keepFirst(heldFrom);
    pacer_.holdAt(virtual_ns, Clock::now());
}

void WebHost::beforePoll(std::int64_t poll, Replay& record) {
    record_ = &record;
    nextPoll_ = poll + 1;
    if (!ready_) {
        ready_ = true;
        web::tellReady();
    }
    if (liveKeys_) {
        arrivals_.handOver(record, poll);
    } else {
        arrivals_.discard();
    }
}

// Waits for frames while the game is ahead of real time; something typed ends the wait, so that
// the game takes it at once. A Ctrl+Break is handed over as soon as it is read, as the window
// does, so that the game's next print acts on it.
void WebHost::keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) {
    screen_ = &screen;
    record_ = &record;
    takeArrivals(virtual_ns);
    holdWhilePaused(virtual_ns, screen);
    pacer_.forgiveStall(virtual_ns, Clock::now());
    const Clock::time_point deadline = pacer_.deadline(virtual_ns);
    const std::size_t arrived = arrivals_.count();
    while (Clock::now() < deadline && arrivals_.count() == arrived && !web::pageHolds()) {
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
    if (liveKeys_ && arrivals_.holdBreak()) {
        arrivals_.handOver(record, nextPoll_, virtual_ns);
    }
}

bool WebHost::offerAnotherGame(const Screen& last, const std::vector<std::string>& panel) {
    screen_ = nullptr;  // the game's picture is gone with its run
    std::string lines;
    for (const std::string& line : panel) {
        lines += line + "\n";
    }
    show(last);
    web::showPanel(lines.c_str());
    arrivals_.discard();
    std::optional<std::uint8_t> key;
    while (!key) {
        web::awaitIdle(heldWake_ms);
        takeArrivals(0);
        key = arrivals_.takeAnswer();
    }
    web::showPanel("");
    arrivals_.discard();
    if (*key == live::escapeCode) {
        return false;
    }
    arrivals_.key(*key);
    nextPoll_ = 1;
    ready_ = false;
    pacer_.holdAt(0, Clock::now());
    return true;
}

}  // namespace frondel
