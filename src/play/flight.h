// A bomb's flight, one update at a time: the moves and the places where it ends. The game's bomb
// handlers move bombs with these, and the autoplayer looks ahead with them, so both always follow
// the same flight.
#pragma once

#include "core/game_state.h"

namespace frondel {

inline constexpr float groundY = 150;  // a bomb below this has landed
inline constexpr float leftSide = 1;
inline constexpr float rightSide = 300;
// A bomb whose top is in this band, from the top down to just above the bottom, is over the
// catchers' height.
inline constexpr float catcherBandTop = 130;
inline constexpr float catcherBandBottom = 138;

// A falling bomb's move: 0.8 down, its sideways speed across.
inline void fall(BombSlot& bomb) {
    bomb.y = store(bomb.y + constant(0.8));
    bomb.x = store(Extended{bomb.x} + bomb.vx);
}

// A falling bomb past a side is put back on it, moving the other way.
inline void bounceOffSides(BombSlot& bomb) {
    if (bomb.x < leftSide) {
        bomb.x = leftSide;
        bomb.vx = -bomb.vx;
    } else if (bomb.x > rightSide) {
        bomb.x = rightSide;
        bomb.vx = -bomb.vx;
    }
}

// A rebounding bomb's move: 1.1 times its sideways speed across, its vertical speed, then
// gravity of 0.009.
inline void rebound(BombSlot& bomb) {
    bomb.x = store(bomb.x + constant(1.1) * bomb.vx);
    bomb.y = store(Extended{bomb.y} + bomb.vy);
    bomb.vy = store(bomb.vy + constant(0.009));
}

// A rebounding bomb past a side has been returned.
inline bool pastSide(const BombSlot& bomb) {
    return bomb.x < leftSide || bomb.x > rightSide;
}

inline bool landed(const BombSlot& bomb) {
    return bomb.y > groundY;
}

inline bool inCatcherBand(Extended y) {
    return catcherBandTop <= y && y < catcherBandBottom;
}

}  // namespace frondel
