// The game's keys on the window's other controls, named once for every window the program opens.
#pragma once

#include "hosts/live/host_options.h"

namespace frondel {

// The arrows and a gamepad steer with the keys that move the catchers; the gamepad's Back quits
// with the quit key, and its south button types a space, which starts a game and ends a bonus
// wait as any key does.
ControlKeys gameControlKeys();

}  // namespace frondel
