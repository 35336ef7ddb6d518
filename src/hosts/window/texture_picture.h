// The picture through SDL's renderer: palette to RGB, the changed rows uploaded, an integer
// enlargement of those rows by repeating pixels, then one smooth scale to the letterboxed box.
#pragma once

#include <SDL_render.h>

#include <array>
#include <cstdint>
#include <vector>

#include "hosts/window/changed_rows.h"
#include "hosts/window/layout.h"
#include "hosts/window/picture.h"

namespace frondel::window {

class TexturePicture final : public Picture {
  public:
    // Throws HostError when the renderer cannot hold the picture.
    TexturePicture(SDL_Renderer* renderer, const HostOptions& options);
    ~TexturePicture() override;
    TexturePicture(const TexturePicture&) = delete;
    TexturePicture& operator=(const TexturePicture&) = delete;

    void show(const Screen& screen, bool whole, bool marksKept) override;
    void recreate() override;

  private:
    void upload(const Screen& screen, const std::vector<RowSpan>& changed);
    void draw(const Box& box, SDL_Texture* enlarged, const std::vector<RowSpan>& changed);
    SDL_Texture* preScaled(Size size);
    void release();

    SDL_Renderer* renderer_;
    HostOptions::Filter filter_;
    HostOptions::Aspect aspect_;
    SDL_Texture* source_ = nullptr;
    SDL_Texture* preScaled_ = nullptr;
    Size preScaledSize_{};
    ShownScreen shown_;
    std::array<std::uint32_t, screenPixels> rgb_{};
};

}  // namespace frondel::window
