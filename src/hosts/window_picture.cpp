/*
 * Chooses the drawing path once, from the frame: a null renderer gives a SurfacePicture on the
 * window, otherwise a TexturePicture on that renderer.
 */
#include "hosts/window_picture.h"

#include "hosts/window_surface_picture.h"
#include "hosts/window_texture_picture.h"

namespace frondel::window {

std::unique_ptr<Picture> makePicture(const Frame& frame, const WindowOptions& options) {
    if (frame.renderer() == nullptr) {
        return std::make_unique<SurfacePicture>(frame.window(), options);
    }
    return std::make_unique<TexturePicture>(frame.renderer(), options);
}

}  // namespace frondel::window
