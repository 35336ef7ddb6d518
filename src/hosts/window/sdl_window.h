// The game's window on the desktop: SDL's video, the window with its renderer, fullscreen, the
// title and the display's refresh rate.
#pragma once

#include <SDL_render.h>
#include <SDL_video.h>

#include <string>

#include "hosts/live/host_options.h"

namespace frondel::window {

// SDL's video and game controller support, for the lifetime of the window.
class SdlSession {
  public:
    // Throws HostError when there is no display to open a window on.
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

class SdlWindow {
  public:
    // Opens the game's window; throws HostError when it cannot.
    explicit SdlWindow(const HostOptions& options);
    // Leaves fullscreen and closes the window.
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    // Nothing when the picture is drawn straight into the window's pixels.
    SDL_Renderer* renderer() const { return renderer_; }
    void toggleFullscreen();
    void setTitle(const std::string& title);
    // The refresh rate of the display the window is on; 60 when the display does not say.
    int refreshRate_hz() const;

  private:
    void keepRendererOnlyWithAGpu(HostOptions::Drawing drawing);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace frondel::window
