/*
 * Carries out the window's own keys by calling on the play state, window, frames and captions it
 * shares with its owner. Speed keys break out of the switch to one common ending that announces
 * the new speed, while the other keys return early. Two effects wait for later calls: a screenshot
 * request stays set until takeScreenshotAsk() collects it, and the title changes back only when
 * restoreTitle() is called after its deadline.
 */
#include "hosts/window/host_keys.h"

#include <cstddef>

#include "hosts/live/pace.h"
#include "hosts/live/title.h"

namespace frondel::window {

void HostKeys::press(KeyAction::Kind kind, std::int64_t virtual_ns) {
    switch (kind) {
        case KeyAction::Kind::toggleFullscreen:
            window_.toggleFullscreen();
            frames_.redrawAll();
            return;
        case KeyAction::Kind::slower:
            play_.pacer.slower(virtual_ns);
            break;
        case KeyAction::Kind::faster:
            play_.pacer.faster(virtual_ns);
            break;
        case KeyAction::Kind::normalSpeed:
            play_.pacer.normal(virtual_ns);
            break;
        case KeyAction::Kind::pause:
            play_.togglePause();
            return;
        case KeyAction::Kind::screenshot:
            // With no saveScreenshot callback the key leaves no request behind.
            screenshotAsked_ = options_.saveScreenshot != nullptr;
            return;
        case KeyAction::Kind::help:
            play_.toggleHelp();
            return;
        case KeyAction::Kind::hallOfFame:
            showHallOfFame();
            return;
        default:
            return;
    }
    window_.setTitle(live::speedTitle(play_.pacer.speed()));
    // Another speed key within the two seconds moves this deadline on, so the newest speed gets
    // its full time.
    titleBackAt_ = Clock::now() + noticeShown_s;
    captions_.notify("SPEED " + live::speedText(play_.pacer.speed()), noticeShown_s);
}

// Read as the panel opens rather than at each frame: the table changes only between games.
void HostKeys::showHallOfFame() {
    if (!options_.hallOfFame) {
        return;
    }
    if (play_.pausedBy() != live::Play::Pause::fame) {
        FameView view = options_.hallOfFame();
        // Must come before the move below, which takes the list that empty() asks about.
        captions_.showFame(view.lines, !view.replays.empty());
        fameReplays_ = std::move(view.replays);
    }
    play_.toggleFame();
}

bool HostKeys::watchFromFame(const SDL_Event& event) {
    if (play_.pausedBy() != live::Play::Pause::fame || event.type != SDL_KEYDOWN) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    if (key < SDLK_0 || key > SDLK_9) {
        return false;
    }
    // The keys 1 to 9 give entries 0 to 8, and 0 gives entry 9.
    const auto entry = static_cast<std::size_t>(key == SDLK_0 ? 9 : key - SDLK_1);
    if (entry < fameReplays_.size()) {
        play_.watchNext(fameReplays_[entry]);
    }
    return true;
}

bool HostKeys::takeScreenshotAsk() {
    const bool asked = screenshotAsked_;
    screenshotAsked_ = false;
    return asked;
}

void HostKeys::restoreTitle() {
    if (titleBackAt_ && Clock::now() >= *titleBackAt_) {
        window_.setTitle(live::windowTitle);
        titleBackAt_.reset();
    }
}

}  // namespace frondel::window
