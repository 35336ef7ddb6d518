// Everything the game remembers while it runs: one GameState, its bomb table and its sprites.
#pragma once

#include <array>
#include <string>

#include "core/numbers.h"
#include "display/display.h"

namespace frondel {

struct BombState {
    static constexpr float Idle = 1;        // with the bomber, not on the screen
    static constexpr float Falling = 2;     // dropped, moving down
    static constexpr float Rebounding = 3;  // struck by a catcher, flying under gravity
};

struct BombSlot {
    float frame = 0;    // 1 shows bombSpriteA, any other value bombSpriteB
    float airTime = 0;  // updates since release
    float state = 0;
    float vy = 0;  // pixels per update, positive downwards; used while rebounding
    float vx = 0;  // pixels per update, negative to the left
    float y = 0;   // top edge
    float x = 0;   // left edge
};

inline constexpr int bombSlots = 20;

// Slots are numbered 1 to 20.
class BombTable {
  public:
    BombSlot& operator[](Extended number) { return rows_.at(whole(number) - 1); }
    const BombSlot& operator[](Extended number) const { return rows_.at(whole(number) - 1); }
    // For watchers that count slots in whole numbers: no rounding of the game's kind to pay for.
    const BombSlot& slot(int number) const { return rows_.at(number - 1); }

  private:
    std::array<BombSlot, bombSlots> rows_{};
};

struct GameState {
    float score = 0;
    float returnsLeft = 0;
    float returnsBase = 0;
    float waveColour = 0;
    float releaseDivisor = 0;
    float slotCount = 0;
    float bomberX = 0;
    float bomberDir = 0;
    float bomberRun = 0;
    float catcherX = 0;
    float bomberTicks = 0;
    float bombTicks = 0;
    float releasedThisPass = 0;
    std::string lastKey;
    float currentSlot = 0;

    BombTable bombs;

    SpriteBlock bomberSprite;
    SpriteBlock bomberAltSprite;
    SpriteBlock catcherSprite;
    SpriteBlock bombSpriteA;
    SpriteBlock bombSpriteB;
};

// The slot that the handlers, catcherHit, scoreReturn and explodeAndEnd act on.
inline BombSlot& currentBomb(GameState& game) {
    return game.bombs[game.currentSlot];
}
inline const BombSlot& currentBomb(const GameState& game) {
    return game.bombs[game.currentSlot];
}

// The wave being played, counted from 1; 0 before play starts. Wave n has waveColour 2 + n.
inline int waveNumber(const GameState& game) {
    return game.waveColour > 2 ? whole(game.waveColour) - 2 : 0;
}

}  // namespace frondel
