// Whether a renderer draws with the CPU: SDL's software renderer, or OpenGL on a software
// rasteriser such as Mesa's llvmpipe (what SDL finds under Xvfb or on a machine without a GPU
// driver), which calls itself accelerated.
#pragma once

#include <SDL_render.h>

namespace frondel::window {

bool drawsWithTheCpu(SDL_Renderer* renderer);

// Whether the machine has a graphics device that a renderer could draw with. Without one every
// renderer draws with the CPU, and starting OpenGL on a software rasteriser only to find that out
// costs about a tenth of a second before the first picture.
bool machineHasAGpu();

}  // namespace frondel::window
