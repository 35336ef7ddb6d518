#include "checks/play_watch.h"

#include <algorithm>

namespace frondel {

void PlayWatch::fail(const std::string& what) {
    if (!problem_) {
        problem_ = "poll " + std::to_string(poll_) + ", wave " + std::to_string(waveNumber(game_)) +
                   ": " + what;
    }
}

void PlayWatch::beforePoll(std::int64_t poll, const Screen& screen) {
    poll_ = poll;
    // The title waits before play has set anything up.
    if (game_.waveColour == 0) {
        return;
    }
    // Everything the rules below look at is in the glance: a poll that changed none of it since the
    // last one has the last one's answers, and the first rule broken is already told.
    const bool changed = glance_.changed(screen, game_);
    if (changed) {
        if (game_.returnsLeft < 0) {
            fail("returnsLeft is " + std::to_string(game_.returnsLeft));
        }
        if (betweenWaves_ && game_.returnsLeft > 0) {
            betweenWaves_ = false;
        }
    }
    if (!betweenWaves_) {
        ++ticksChecked_;
        if (changed) {
            checkTick(screen);
        }
    }
}

void PlayWatch::checkTick(const Screen& screen) {
    const int wave = waveNumber(game_);
    furthestWave_ = std::max(furthestWave_, wave);
    if (game_.slotCount != static_cast<float>(std::min(wave + 2, bombSlots))) {
        fail("slotCount is " + std::to_string(game_.slotCount));
        return;
    }
    const int slots = whole(game_.slotCount);
    for (int slot = 1; slot <= slots; ++slot) {
        const float state = game_.bombs.slot(slot).state;
        if (state != BombState::Idle && state != BombState::Falling &&
            state != BombState::Rebounding) {
            fail("slot " + std::to_string(slot) + " has state " + std::to_string(state));
            return;
        }
    }
    if (const std::optional<std::string>& wrong = picture_.problem(screen, game_)) {
        fail(*wrong);
    }
}

void PlayWatch::onEvent(const GameEvent& event, std::int64_t /*polls*/) {
    if (event.kind == GameEvent::Kind::waveEnd) {
        betweenWaves_ = true;
        // The wave's end is news to the next poll, whatever it sees.
        glance_.forget();
    }
    if (event.kind == GameEvent::Kind::explode) {
        exploded_ = true;
    }
}

void PlayWatch::finish(const ProgramEnd& end) {
    // A break pressed between polls may act before its poll.
    const auto breakArrived = std::ranges::any_of(record_.items, [&](const InputItem& item) {
        return item.kind == InputItem::Kind::ctrlBreak &&
               item.poll <= poll_ + (item.pressedAt_ns ? 1 : 0);
    });
    switch (end.reason) {
        case EndReason::error:
            fail("error stop, code " + std::to_string(end.errorCode) + " at line " +
                 std::to_string(end.errorPosition));
            break;
        case EndReason::quit:
            if (game_.lastKey != "i" || betweenWaves_ || game_.waveColour == 0) {
                fail("quit without an \"i\" in a tick");
            }
            break;
        case EndReason::ctrlBreak:
            if (!breakArrived) {
                fail("ended by Ctrl+Break, but none arrived");
            }
            break;
        case EndReason::explosion:
            if (!exploded_) {
                fail("ended by an explosion, but no bomb exploded");
            }
            break;
        case EndReason::closed:
            if (!record_.closedAt_ns) {
                fail("ended as closed, but the record was never closed");
            }
            break;
        case EndReason::limit:
            break;
    }
}

}  // namespace frondel
