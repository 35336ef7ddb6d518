// The game's icon: the bomber as the game itself builds it.
#pragma once

#include "hosts/window/host.h"

namespace frondel {

// The bomber enlarged by whole pixels to the largest multiple that fits, centred on a transparent
// square of `size` pixels (at least 32).
WindowIcon bomberIcon(int size);

}  // namespace frondel
