// The window's icon.
#pragma once

#include <SDL_video.h>

#include "hosts/live/host_options.h"

namespace frondel::window {

// Leaves the system's icon when `icon` is empty.
void setWindowIcon(SDL_Window* window, const WindowIcon& icon);

}  // namespace frondel::window
