// The game's icon: the bomber as the game itself builds it.
#pragma once

#include <string>

#include "hosts/live/options.h"

namespace frondel {

// The bomber on a transparent square of `size` pixels (at least 16), enlarged by whole pixels to
// the largest multiple that fits and centred. Below 32 pixels the whole bomber does not fit, so it
// is drawn at half size, each pixel one of the game's colours: never a blend.
WindowIcon bomberIcon(int size);

// The bomber as a scalable SVG picture: the 32-pixel icon, one rectangle per run of a colour.
std::string bomberSvg();

}  // namespace frondel
