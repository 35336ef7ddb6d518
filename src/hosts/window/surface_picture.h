// The picture drawn straight into the window's pixels, for machines where a renderer would draw
// with the CPU too: the scaler of our own draws only the rows that changed, and only those rows
// are sent to the display.
#pragma once

#include <SDL_video.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/window/changed_rows.h"
#include "hosts/window/picture.h"
#include "hosts/window/scaler.h"

namespace frondel::window {

class SurfacePicture final : public Picture {
  public:
    SurfacePicture(SDL_Window* window, const HostOptions& options);

    void show(const Screen& screen, bool whole, bool marksKept) override;
    // The window's pixels belong to no renderer, so there is nothing to make again.
    void recreate() override { shown_.forget(); }

  private:
    bool fitTo(const SDL_Surface& surface);
    RowRange drawRows(SDL_Surface& surface, RowSpan changed);
    void send(bool whole);

    SDL_Window* window_;
    HostOptions::Filter filter_;
    HostOptions::Aspect aspect_;
    std::optional<Scaler> scaler_;
    ShownScreen shown_;
    std::array<std::uint32_t, screenPixels> rgb_{};
    // The box's pixels as 0xRRGGBB, for windows whose pixels are laid out otherwise.
    std::vector<std::uint32_t> converted_;
    std::vector<SDL_Rect> sent_;
};

}  // namespace frondel::window
