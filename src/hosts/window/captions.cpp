/*
 * Holds the pieces of text the window may write over the picture and puts them together on demand.
 * The constructor settles from the options which captions this run may have, and the setters
 * replace single pieces as the run goes on. overlay() then builds a fresh list of labels from
 * those pieces and the state of `play`, changing nothing itself, so it can be asked for at each
 * frame.
 */
#include "hosts/window/captions.h"

#include <algorithm>
#include <cstddef>

#include "hosts/live/flashing.h"
#include "hosts/live/help.h"
#include "hosts/live/prompts.h"

namespace frondel::window {

namespace {

// Long enough to read a sentence while the title plays.
constexpr std::chrono::seconds openingNoticeShown_s{8};

Labels centred(const std::vector<std::string>& lines) {
    Labels labels;
    for (const std::string& line : lines) {
        labels.push_back({line, Label::Place::centre});
    }
    return labels;
}

}  // namespace

// The title's help needs live keys and no badge, while the bonus screen's hint ignores the badge:
// a run with live keys and the badge "DEMO" gets the second but not the first.
Captions::Captions(const HostOptions& options)
    : badge_(options.badge),
      titleHelp_(options.titleHint && options.liveKeys && options.badge.empty()),
      stageHints_(options.titleHint && options.liveKeys),
      hudShown_(options.hud),
      capsLockShown_(options.liveKeys),
      keys_(options.keys),
      help_(centred(live::helpPanel(options, "  set in frondel.conf      "))) {
    if (!options.openingNotice.empty()) {
        notice_.show(options.openingNotice, openingNoticeShown_s);
    }
}

void Captions::showStatus(const live::GameStatus& status) {
    hud_ = live::hudLine(status);
}

void Captions::showPanel(const std::vector<std::string>& lines) {
    panel_ = centred(lines);
}

// Replaces the lines shown before, so the offer to watch is never added twice.
void Captions::showFame(const std::vector<std::string>& lines, bool watchable) {
    fame_ = centred(lines);
    if (watchable) {
        fame_.push_back({"1 to 9, 0: watch that game", Label::Place::centre});
    }
}

// The labels and the columns of the progress bar that are done, or -1 when there is no bar.
Overlay Captions::overlay(const live::Play& play, bool capsLock) const {
    // With a length known, 0 columns still means a bar, an empty one; only -1 means none.
    return {labels(play, capsLock), length_ns_ ? live::progressColumns(at_ns_, *length_ns_) : -1};
}

Labels Captions::labels(const live::Play& play, bool capsLock) const {
    Labels shown;
    if (const std::optional<std::string> text = notice_.text()) {
        // One label for each line of the notice. For "a\nbc" the first pass takes "a" and moves
        // start to 2; the second finds no newline, so min turns npos into the size 4, takes "bc"
        // and moves start to 5, which ends the loop. Because of the <=, a newline at the end gives
        // one more, empty label.
        for (std::size_t start = 0; start <= text->size();) {
            const std::size_t end = std::min(text->find('\n', start), text->size());
            shown.push_back({text->substr(start, end - start), Label::Place::topLeft});
            start = end + 1;
        }
    }
    if (!badge_.empty()) {
        shown.push_back({badge_, Label::Place::topRight});
    }
    if (!busy_.empty()) {
        shown.push_back({busy_, Label::Place::centre});
    }
    if (titleHelp_) {
        shown.push_back({"Any key starts - " + live::keyText(keys_.left) + " and " +
                             live::keyText(keys_.right) + " steer",
                         Label::Place::bottom});
        shown.push_back({live::keyText(keys_.quit) + " quits - F1 help - F2 hall of fame",
                         Label::Place::bottom});
    }
    const std::optional<std::string> stageHint = live::stageHint(play.status());
    if (stageHints_ && stageHint) {
        shown.push_back({*stageHint, Label::Place::bottom});
    }
    // At the bottom edge, over the ground, where nothing of the game moves.
    if (hudShown_ && hud_) {
        shown.push_back({*hud_, Label::Place::bottom});
    }
    if (capsLockShown_ && capsLock) {
        shown.push_back({"CAPS LOCK", Label::Place::topRight});
    }
    // The hall of fame may be shown over the game-over panel too.
    if (play.pausedBy() == live::Play::Pause::fame) {
        shown.insert(shown.end(), fame_.begin(), fame_.end());
    } else if (!panel_.empty()) {
        // The order of these tests keeps the centre to one panel. The hall of fame only hides
        // panel_, which is still stored and comes back when that pause ends; a panel with lines in
        // turn goes before the help.
        shown.insert(shown.end(), panel_.begin(), panel_.end());
    } else if (play.pausedBy() == live::Play::Pause::help) {
        shown.insert(shown.end(), help_.begin(), help_.end());
    } else {
        const Labels paused = centred(play.pausePanel());
        shown.insert(shown.end(), paused.begin(), paused.end());
    }
    return shown;
}

}  // namespace frondel::window
