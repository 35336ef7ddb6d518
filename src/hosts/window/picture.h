// Shows the 320 x 200 picture in the window, letterboxed at its shape, sharp or nearest: through
// SDL's renderer when a GPU draws for it, else straight into the window's pixels. Either way only
// what changed since the last frame is drawn again.
#pragma once

#include <memory>

#include "display/screen.h"
#include "hosts/live/host_options.h"
#include "hosts/window/sdl_window.h"

namespace frondel::window {

class Picture {
  public:
    virtual ~Picture() = default;
    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Shows the screen; `whole` when the window must be drawn again in full (shown, exposed,
    // resized, its textures lost), not only the rows that changed. `marksKept` when the screen is
    // the display's own, whose row marks say which rows changed (see ShownScreen).
    virtual void show(const Screen& screen, bool whole, bool marksKept) = 0;

    // The renderer lost its textures (a graphics device reset): make them again.
    virtual void recreate() = 0;
};

// Throws HostError when the window cannot hold the picture.
std::unique_ptr<Picture> makePicture(const SdlWindow& window, const HostOptions& options);

}  // namespace frondel::window
