#include "hosts/window/picture.h"

#include "hosts/window/surface_picture.h"
#include "hosts/window/texture_picture.h"

namespace frondel::window {

std::unique_ptr<Picture> makePicture(const Frame& frame, const WindowOptions& options) {
    if (frame.renderer() == nullptr) {
        return std::make_unique<SurfacePicture>(frame.window(), options);
    }
    return std::make_unique<TexturePicture>(frame.renderer(), options);
}

}  // namespace frondel::window
