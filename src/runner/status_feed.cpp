#include "runner/status_feed.h"

#include <algorithm>
#include <utility>

#include "files/best_score.h"
#include "files/folders.h"

namespace frondel {

StatusFeed::StatusFeed(const GameState& game, const Replay& record, StatusShown shown, double best)
    : game_(game), record_(record), shown_(std::move(shown)), best_(best) {}

// The title ends at the poll that hands it a key, the record's first (whatever it holds ends the
// title): from there on what is typed belongs to play, which begins once the playfield is drawn,
// without a poll before it. The wave's last return
// leaves no returns to make; the bonus screen begins with the wave's end, which the game
// reports, and lasts until the next wave sets its returns.
void StatusFeed::beforePoll(std::int64_t poll, const Screen& /*screen*/) {
    using Stage = live::GameStatus::Stage;
    if (stage_ == Stage::over) {
        // The explosion ends the game whatever it polls meanwhile.
    } else if (waveNumber(game_) == 0) {
        const bool keyTaken = !record_.items.empty() && record_.items.front().poll <= poll;
        stage_ = keyTaken ? Stage::wave : Stage::title;
    } else if (game_.returnsLeft > 0 || stage_ != Stage::bonus) {
        stage_ = Stage::wave;
    }
    tell();
}

void StatusFeed::onEvent(const GameEvent& event, std::int64_t /*polls*/) {
    if (event.kind == GameEvent::Kind::waveEnd) {
        stage_ = live::GameStatus::Stage::bonus;
    } else if (event.kind == GameEvent::Kind::explode) {
        stage_ = live::GameStatus::Stage::over;
    }
    tell();
}

void StatusFeed::tell() {
    live::GameStatus now;
    now.stage = stage_;
    now.score = game_.score;
    now.wave = waveNumber(game_);
    now.returnsLeft = std::max(0, whole(game_.returnsLeft));
    now.best = std::max<double>(best_, game_.score);
    if (now != told_) {
        told_ = now;
        shown_(now);
    }
}

double keptBestScore() {
    return peekBestScore(dataFolder() / "best-score");
}

}  // namespace frondel
