// Xlib ends the whole program when its connection to the X server breaks (the server died, the
// connection was cut): nothing would be written. The window host hears of it instead, as it
// hears a close request, so that the run ends "closed" and every output is still written. Nor
// does a harmless error at SDL's close end it.
#pragma once

#include <SDL_video.h>

#include <optional>
#include <string>

namespace frondel::window {

class XConnectionGuard {
  public:
    // Takes Xlib's fatal error handler and its error handler for the program, before SDL's video
    // starts; the ones before come back at the end.
    XConnectionGuard();
    ~XConnectionGuard();
    XConnectionGuard(const XConnectionGuard&) = delete;
    XConnectionGuard& operator=(const XConnectionGuard&) = delete;

    // From now on a broken connection of `window`'s X display is heard, not fatal. Nothing
    // happens for a window of another video driver.
    void watch(SDL_Window* window);
    // The name of the X display whose connection broke, once it has.
    static std::optional<std::string> lost();
};

}  // namespace frondel::window
