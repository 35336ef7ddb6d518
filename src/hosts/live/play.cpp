#include "hosts/live/play.h"

#include <algorithm>

#include "display/program_end.h"
#include "display/screen.h"
#include "hosts/live/prompts.h"

namespace frondel::live {

int progressColumns(std::int64_t at_ns, std::int64_t end_ns) {
    const double done =
        static_cast<double>(at_ns) / static_cast<double>(std::max<std::int64_t>(end_ns, 1));
    return static_cast<int>(std::clamp(done, 0.0, 1.0) * screenWidth);
}

Play::Play(bool liveKeys, double speed) : pacer(speed, Clock::now()), liveKeys_(liveKeys) {
    arrivals.setGate([this](std::uint8_t code) { return letThrough(code); });
}

// Esc while the game is held lets it go on, in every stage, since nothing typed then reaches
// the game anyway; during a wave Esc is a second pause key, which the game never sees. At the
// title and the bonus screen it is the game's key, as any other.
bool Play::letThrough(std::uint8_t code) {
    if (!liveKeys_) {
        return true;
    }
    // The quit key again says yes too: a gamepad's Back button has no "y" beside it.
    if (pausedBy_ == Pause::quit) {
        if (code == 'y' || code == 'Y' || code == quitKey_) {
            quitConfirmed_ = true;
            resume(Pause::quit);
        } else if (code == 'n' || code == 'N' || code == escapeCode || code == ' ' ||
                   code == '\r') {
            resume(Pause::quit);
        }
        return false;
    }
    if (code == escapeCode && (pausedBy_ == Pause::key || pausedBy_ == Pause::help)) {
        resume(*pausedBy_);
        return false;
    }
    if (pausedBy_ || status_.stage != GameStatus::Stage::wave) {
        return true;
    }
    if (code == escapeCode) {
        pause(Pause::key);
        return false;
    }
    if (quitKey_ != 0 && code == quitKey_) {
        pause(Pause::quit);
        return false;
    }
    return true;
}

void Play::beforePoll(std::int64_t poll, Replay& record) {
    nextPoll_ = poll + 1;
    if (liveKeys_) {
        arrivals.handOver(record, poll);
    } else {
        arrivals.discard();
    }
}

void Play::handOverBreak(std::int64_t virtual_ns, Replay& record) {
    if (liveKeys_ && arrivals.holdBreak()) {
        arrivals.handOver(record, nextPoll_, virtual_ns);
    }
}

void Play::endIfClosing(std::int64_t virtual_ns, Replay& record) const {
    if (closing_) {
        record.closedAt_ns = virtual_ns;
        throw ProgramEnd{EndReason::closed};
    }
}

void Play::pause(Pause cause) {
    if (!pausedBy_) {
        heldFrom_ = arrivals.count();
    }
    if (!pausedBy_ || cause == Pause::help || cause == Pause::fame) {
        pausedBy_ = cause;
    }
}

void Play::resume(Pause cause) {
    if (pausedBy_ == cause) {
        pausedBy_.reset();
    }
}

void Play::togglePause() {
    if (pausedBy_) {
        resume(*pausedBy_);
    } else {
        pause(Pause::key);
    }
}

// A panel shown (the controls, the hall of fame) takes the place of any other pause, and goes
// again at the same key.
void Play::toggleShown(Pause panel) {
    if (pausedBy_ == panel) {
        resume(panel);
    } else {
        pausedBy_.reset();
        pause(panel);
    }
}

std::vector<std::string> Play::pausePanel() const {
    if (!pausedBy_ || pausedBy_ == Pause::help) {
        return {};
    }
    if (pausedBy_ == Pause::quit) {
        return quitPanel();
    }
    // A watched replay has keys of its own, which its viewer names.
    return liveKeys_ ? pausedPanel() : std::vector<std::string>{"PAUSED"};
}

// A quit the player confirmed reaches the game after what was typed before the question, and
// before anything typed later.
void Play::holdWhilePaused(std::int64_t virtual_ns, const std::function<void()>& wait) {
    if (pausedBy_) {
        while (pausedBy_ && !closing_ && seeks_.empty()) {
            wait();
        }
        arrivals.keepFirst(heldFrom_);
        pacer.holdAt(virtual_ns, Clock::now());
    }
    if (quitConfirmed_) {
        quitConfirmed_ = false;
        arrivals.add({0, InputItem::Kind::key, quitKey_});
    }
}

GameOverAnswer Play::answerAnotherGame(
    const GameOverPanel& panel,
    const std::function<void(const std::vector<std::string>& lines)>& wait) {
    pausedBy_.reset();
    arrivals.discard();
    GameOverAnswer answer;
    std::optional<std::uint8_t> key;
    while (!closing_ && !key) {
        wait(shownLines(panel, answer.name));
        // The hall of fame shown over the panel takes what is typed.
        if (pausedBy_ == Pause::fame) {
            arrivals.discard();
            continue;
        }
        key = arrivals.takeAnswer([&](std::uint8_t code) {
            if (panel.nameLine) {
                typeIntoName(answer.name, code);
            }
        });
    }
    pausedBy_.reset();
    arrivals.discard();
    if (closing_ || !key || *key == escapeCode) {
        return answer;
    }
    arrivals.key(*key);
    startOver();
    answer.another = true;
    return answer;
}

bool Play::answerWatchAgain(const std::function<void()>& wait) {
    pausedBy_.reset();
    seeks_.clear();
    atEnd_ = true;
    watchAgain_ = false;
    while (!closing_ && !watchAgain_) {
        wait();
    }
    atEnd_ = false;
    pausedBy_.reset();
    if (closing_) {
        seeks_.clear();
        return false;
    }
    startOver();
    return true;
}

void Play::beginGame(const std::vector<InputItem>& typed) {
    pausedBy_.reset();
    arrivals.discard();
    for (const InputItem& item : typed) {
        arrivals.add(item);
    }
    startOver();
}

void Play::startOver() {
    nextPoll_ = 1;
    status_.stage = GameStatus::Stage::title;
    quitConfirmed_ = false;
    pacer.holdAt(0, Clock::now());
}

// A held seek key repeats at the keyboard's rate; a held F goes fast until it is let go.
void Play::watch(WatchKey key, bool press, bool repeat, std::int64_t virtual_ns) {
    switch (key) {
        case WatchKey::fastForward:
            if (!repeat) {
                pacer.setBoost(press ? fastForward : 1, virtual_ns);
            }
            return;
        case WatchKey::stop:
            closing_ = closing_ || press;
            return;
        case WatchKey::pause:
            if (press && !repeat) {
                watchAgain_ = atEnd_;
                if (!atEnd_) {
                    togglePause();
                }
            }
            return;
        case WatchKey::back:
            askSeek(press, repeat, PlayerHost::Seek::back);
            return;
        case WatchKey::forward:
            askSeek(press, repeat, PlayerHost::Seek::forward);
            return;
        case WatchKey::start:
            askSeek(press, repeat, PlayerHost::Seek::start);
            return;
        case WatchKey::end:
            askSeek(press, repeat, PlayerHost::Seek::end);
            return;
    }
}

// Every press is a seek of its own; a repeat is one only when no repeat of the same key waits.
// At the replay's end only a seek back has somewhere to go: the replay is watched again for it.
void Play::askSeek(bool press, bool repeat, PlayerHost::Seek seek) {
    if (!press) {
        return;
    }
    if (atEnd_) {
        if (seek != PlayerHost::Seek::back && seek != PlayerHost::Seek::start) {
            return;
        }
        watchAgain_ = true;
    }
    if (repeat && !seeks_.empty() && seeks_.back().repeat && seeks_.back().seek == seek) {
        return;
    }
    seeks_.push_back({seek, repeat});
}

std::optional<PlayerHost::Seek> Play::takeSeek() {
    if (seeks_.empty()) {
        return std::nullopt;
    }
    const PlayerHost::Seek seek = seeks_.front().seek;
    seeks_.pop_front();
    return seek;
}

}  // namespace frondel::live
