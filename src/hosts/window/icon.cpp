#include "hosts/window/icon.h"

#include <memory>

namespace frondel::window {

void setWindowIcon(SDL_Window* window, const WindowIcon& icon) {
    if (icon.argb.empty()) {
        return;
    }
    // SDL only reads the pixels; the surface does not own them.
    auto* pixels = const_cast<std::uint32_t*>(icon.argb.data());
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, icon.size, icon.size, 32, icon.size * 4,
                                           SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (surface) {
        SDL_SetWindowIcon(window, surface.get());
    }
}

}  // namespace frondel::window
