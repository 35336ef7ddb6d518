// Shows the 320 x 200 picture in the window: palette to RGB, one upload, an integer enlargement
// by repeating pixels, then one smooth scale to the letterboxed box.
#pragma once

#include <SDL_render.h>

#include <array>
#include <cstdint>

#include "display/screen.h"
#include "hosts/window_host.h"
#include "hosts/window_layout.h"

namespace frondel::window {

class Picture {
  public:
    // Throws HostError when the renderer cannot hold the picture.
    Picture(SDL_Renderer* renderer, const WindowOptions& options);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    void show(const Screen& screen);

    // The renderer lost its textures (a graphics device reset): make them again.
    void recreate();

  private:
    void upload(const Screen& screen);
    void draw(const Box& box);
    SDL_Texture* preScaled(Size size);
    void release();

    SDL_Renderer* renderer_;
    WindowOptions::Filter filter_;
    WindowOptions::Aspect aspect_;
    SDL_Texture* source_ = nullptr;
    SDL_Texture* preScaled_ = nullptr;
    Size preScaledSize_{};
    std::array<std::uint32_t, std::size_t{screenWidth} * screenHeight> rgb_{};
};

}  // namespace frondel::window
