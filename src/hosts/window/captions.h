// The words the window writes over the game's picture, as the run stands: the corner notice, the
// badge, CAPS LOCK, the title's and the bonus screen's hints, the HUD badge along the bottom
// edge, how far a long seek has come, and the one panel in the centre (the hall of fame, the
// game-over or end-of-replay panel, the controls, PAUSED or the quit question); with the progress
// bar of a watched replay. Only the window's frames show them, never the game's picture.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hosts/live/host_options.h"
#include "hosts/live/play.h"
#include "hosts/live/status.h"
#include "hosts/window/notice.h"
#include "hosts/window/overlay.h"

namespace frondel::window {

class Captions {
  public:
    using Clock = std::chrono::steady_clock;

    // With the opening notice of `options` in the corner for a while.
    explicit Captions(const HostOptions& options);

    // A message in the top left corner for `shownFor`: the speed, a screenshot saved, a seek.
    void notify(std::string text, Clock::duration shownFor) {
        notice_.show(std::move(text), shownFor);
    }
    // When the captions change with nothing done: the corner's message is over.
    std::optional<Clock::time_point> changesAt() const { return notice_.end(); }
    // Called as a frame is shown: a message whose time is up no longer asks for a wake-up.
    void forgetIfOver() { notice_.forgetIfOver(); }

    // The game took its first key: the title's lines of help go.
    void firstKeyTaken() { titleHelp_ = false; }
    // The demonstration gave way to a game, which has no badge.
    void dropBadge() { badge_.clear(); }
    // Where the game stands, for the HUD badge; forgotten before the next game's title.
    void showStatus(const live::GameStatus& status);
    void forgetStatus() { hud_.reset(); }

    // The panel after a game's end or a watched replay's; no lines for none.
    void showPanel(const std::vector<std::string>& lines);
    // The hall of fame as F2 shows it, with the line that offers its games when it has any.
    void showFame(const std::vector<std::string>& lines, bool watchable);

    // A watched replay: its end, where it stands and, while a long seek or the reading of the
    // replay runs, how far it has come ("" while it plays).
    void setLength(std::int64_t end_ns) { length_ns_ = end_ns; }
    std::optional<std::int64_t> length_ns() const { return length_ns_; }
    void standAt(std::int64_t at_ns) { at_ns_ = at_ns; }
    void setBusy(std::string progress) { busy_ = std::move(progress); }

    // What the window shows over the picture now, with `play` holding the game or not and Caps
    // Lock on or off.
    Overlay overlay(const live::Play& play, bool capsLock) const;

  private:
    Labels labels(const live::Play& play, bool capsLock) const;

    Notice notice_;
    std::string badge_;   // "REPLAY", "DEMO", while the run lasts
    bool titleHelp_;      // the title's lines of help, until the game takes its first key
    bool stageHints_;     // the bonus screen's hint, as the settings say
    bool hudShown_;       // the HUD badge's setting
    bool capsLockShown_;  // only while what is typed reaches the game
    ControlKeys keys_;
    Labels help_;                     // the controls at F1
    std::optional<std::string> hud_;  // the HUD badge's line for where the game stands
    Labels panel_;                    // after a game's end or a watched replay's
    Labels fame_;                     // the hall of fame as read when F2 showed it
    std::optional<std::int64_t> length_ns_;
    std::int64_t at_ns_ = 0;
    std::string busy_;
};

}  // namespace frondel::window
