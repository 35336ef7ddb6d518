// The words the window and the page show around the game for where it stands: the HUD badge,
// the bonus screen's hint, the pause panel and the quit question. Written once for both.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hosts/live/status.h"

namespace frondel::live {

// The HUD badge's one line, "SCORE 1234 WAVE 3 RETURNS 5 BEST 9000"; none before the first wave,
// where there is nothing to show yet.
std::optional<std::string> hudLine(const GameStatus& status);

// The hint shown while the game waits for a key at `status`, if it has one of its own there.
std::optional<std::string> stageHint(const GameStatus& status);

// The panel while the pause key (or Esc in a wave) holds the game, and while the game is held
// out of sight.
std::vector<std::string> pausedPanel();

// The panel while `i` during a wave waits for its answer (confirm_quit = yes).
std::vector<std::string> quitPanel();

// The notice after the screenshot key: where the picture went, or that it did not.
std::string screenshotNotice(bool saved, const std::string& folder);

}  // namespace frondel::live
