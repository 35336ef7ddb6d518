// The window's icon: the bomber.
#pragma once

#include <SDL_video.h>

namespace frondel::window {

void setWindowIcon(SDL_Window* window);

}  // namespace frondel::window
