// The moments of a game worth a line in the event log.
#pragma once

#include <cstdint>

namespace frondel {

struct GameEvent {
    enum class Kind : std::uint8_t { release, strike, bombReturn, waveEnd, explode };
    Kind kind = Kind::release;
    int wave = 0;
    int slot = 0;
    double x = 0;
    double y = 0;
    double airTime = 0;
    double score = 0;
    bool rebounding = false;  // for a strike: the bomb was already rebounding
};

}  // namespace frondel
