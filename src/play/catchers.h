#pragma once

#include <string_view>

#include "core/game_state.h"

namespace frondel {

inline constexpr float catcherTop = 140;
inline constexpr float catcherGap = 100;  // the right catcher stands this far right of the left
// Each "o" or "p" moves the catchers this far, and catcherX stays within the limits.
inline constexpr float catcherStep = 16;
inline constexpr float catcherLeftLimit = 1;
inline constexpr float catcherRightLimit = 184;

// The keys play answers to.
inline constexpr std::string_view quitKey = "i";
inline constexpr std::string_view leftKey = "o";
inline constexpr std::string_view rightKey = "p";

// Acts on this tick's key: "i" ends the program, "o" and "p" move both catchers 16 pixels left or
// right; every other key erases and redraws them in place.
void handleKey(Display& display, GameState& game);

// Puts both catchers at catcherX by exclusive-or: a draw, or an erase where they stand.
void putCatchers(Display& display, const GameState& game);

// Whether the bomb of currentSlot is in the catcher band over either catcher.
bool catcherHit(const GameState& game);

}  // namespace frondel
