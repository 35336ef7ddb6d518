// The panel after a game that ended by the explosion: its score against the best score, its
// place in the hall of fame, and the keys for another game.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "display/replay.h"
#include "files/best_score.h"
#include "record/event_log.h"
#include "runner/live_host.h"
#include "runner/problems.h"

namespace frondel {

class GameOver {
  public:
    // Keeps the game's score and enters it in the hall of fame, then shows the panel through
    // `offer` over `last`: true when the player asks for another game. A game that entered asks
    // for the player's name, which its entry takes. `record` is the game's, with its end;
    // `began` when it began.
    bool offer(const AnotherGameOffer& offer, const Screen& last, const RunSummary& summary,
               const Replay& record, const std::tm& began, Problems& problems);

    // A best score that could not be written at its game's end has a last chance as the program
    // ends; one still not written then is a file that could not be written.
    void keepBestScore(Problems& problems);

  private:
    GameOverPanel panel(const RunSummary& summary, const Replay& record, const std::tm& began,
                        Problems& problems);

    std::optional<BestScore> bestScore_;
    std::optional<std::string> entered_;  // the replay of the game entered in the hall of fame
};

}  // namespace frondel
