/*
 * Draws the picture into the window's own surface and sends the result to the display. Each show
 * fits the scaler to the surface, turns the changed rows into RGB, scales them into place and
 * collects their rectangles, which go out in one call at the end. A new size or a whole redraw
 * first forgets what was shown, because a new scaler's first draw must cover all rows.
 */
#include "hosts/window/surface_picture.h"

#include <SDL_surface.h>

#include <cstddef>

namespace frondel::window {

namespace {

// The layout toRgb's 0xRRGGBB pixels already have: those windows are drawn into directly.
constexpr Uint32 rgbLayout = SDL_PIXELFORMAT_RGB888;

}  // namespace

SurfacePicture::SurfacePicture(SDL_Window* window, const HostOptions& options)
    : window_(window), filter_(options.filter), aspect_(options.aspect) {}

void SurfacePicture::show(const Screen& screen, bool whole, bool marksKept) {
    // SDL invalidates this surface when the window is resized, so it is fetched for each frame and
    // not kept.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return;
    }
    // fitTo comes first so that it runs even when whole is set; otherwise the first frame could
    // reach drawRows without a scaler.
    if (fitTo(*surface) || whole) {
        shown_.forget();
        // The scaler writes only inside the box, so the bars around it are blacked here and need
        // the whole window sent.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        whole = true;
    }
    sent_.clear();
    for (const RowSpan& changed : shown_.changedRows(screen, marksKept)) {
        toRgb(screen, changed.first, changed.last, rgb_);
        const RowRange rows = drawRows(*surface, changed);
        if (rows.end <= rows.first) {
            continue;
        }
        const Box& box = scaler_->box();
        sent_.push_back({box.x, box.y + rows.first, box.width, rows.end - rows.first});
    }
    send(whole);
}

// A scaler for the window's present size; true when it is new and the window is drawn afresh.
bool SurfacePicture::fitTo(const SDL_Surface& surface) {
    const Box box = pictureBox({surface.w, surface.h}, aspect_);
    if (scaler_ && scaler_->box() == box) {
        return false;
    }
    scaler_.emplace(box, filter_);
    // An empty converted_ tells drawRows that the window has the scaler's own layout and can be
    // drawn into directly.
    converted_.clear();
    if (surface.format->format != rgbLayout) {
        converted_.resize(static_cast<std::size_t>(box.width) * box.height);
    }
    return true;
}

RowRange SurfacePicture::drawRows(SDL_Surface& surface, RowSpan changed) {
    const Box& box = scaler_->box();
    if (converted_.empty()) {
        const int pitch_px = surface.pitch / static_cast<int>(sizeof(std::uint32_t));
        auto* pixels = static_cast<std::uint32_t*>(surface.pixels);
        return scaler_->draw(rgb_, changed, pixels + std::ptrdiff_t{box.y} * pitch_px + box.x,
                             pitch_px);
    }
    const RowRange rows = scaler_->draw(rgb_, changed, converted_.data(), box.width);
    const int bytes_px = surface.format->BytesPerPixel;
    // The offset is counted in bytes, since a pixel of this window need not be four bytes wide.
    auto* target = static_cast<std::uint8_t*>(surface.pixels) +
                   std::ptrdiff_t{box.y + rows.first} * surface.pitch +
                   std::ptrdiff_t{box.x} * bytes_px;
    SDL_ConvertPixels(box.width, rows.end - rows.first, rgbLayout,
                      &converted_[static_cast<std::size_t>(rows.first) * box.width],
                      box.width * static_cast<int>(sizeof(std::uint32_t)), surface.format->format,
                      target, surface.pitch);
    return rows;
}

void SurfacePicture::send(bool whole) {
    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else if (!sent_.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
    }
}

}  // namespace frondel::window
