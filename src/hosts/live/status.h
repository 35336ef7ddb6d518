// Where the game stands, as a host a player watches may repeat it around the picture: the HUD
// badge, and the prompts and keys that depend on whether a wave is on. The runner, which may read
// the rules' state, hands it over at each poll; the host itself knows nothing of the rules.
#pragma once

#include <cstdint>

namespace frondel::live {

struct GameStatus {
    // The title waiting for its first key; a wave in play; the bonus screen after a wave, until
    // the key that starts the next; the explosion and after.
    enum class Stage : std::uint8_t { title, wave, bonus, over };
    Stage stage = Stage::title;
    double score = 0;
    int wave = 0;
    int returnsLeft = 0;  // the returns this wave still needs, as the ticks at the top right
    double best = 0;      // the best score kept, or this game's when it is higher

    friend bool operator==(const GameStatus&, const GameStatus&) = default;
};

}  // namespace frondel::live
