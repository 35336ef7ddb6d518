// The game's icon: the bomber as the game itself builds it.
#pragma once

#include <string>

#include "hosts/live/host_options.h"

namespace frondel {

// The bomber on a transparent square of `size` pixels (at least 16), enlarged by whole pixels to
// the largest multiple that fits and centred. Below 32 pixels the whole bomber does not fit, so the
// icon is its head and shirt at full size (its top rows, at most 22): never scaled by a fraction,
// each pixel one of the game's colours, never a blend.
WindowIcon bomberIcon(int size);

// The bomber as a scalable SVG picture: the 32-pixel icon, one rectangle per run of a colour.
std::string bomberSvg();

}  // namespace frondel
