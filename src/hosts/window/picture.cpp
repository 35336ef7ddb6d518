/*
 * Picks the drawing by whether the window kept a renderer; either picture borrows the window's raw
 * pointers, so the window must outlive it.
 */
#include "hosts/window/picture.h"

#include "hosts/window/surface_picture.h"
#include "hosts/window/texture_picture.h"

namespace frondel::window {

std::unique_ptr<Picture> makePicture(const SdlWindow& window, const HostOptions& options) {
    if (window.renderer() == nullptr) {
        return std::make_unique<SurfacePicture>(window.window(), options);
    }
    return std::make_unique<TexturePicture>(window.renderer(), options);
}

}  // namespace frondel::window
