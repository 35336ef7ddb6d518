#include "hosts/window/sdl_window.h"

#include <SDL.h>

#include <iostream>
#include <string>

#include "hosts/live/title.h"
#include "hosts/window/gpu_probe.h"
#include "hosts/window/icon.h"
#include "hosts/window/layout.h"
#include "hosts/window/x_connection_guard.h"

namespace frondel::window {

namespace {

constexpr int fallbackRefresh_hz = 60;

[[noreturn]] void fail(const char* what) {
    throw HostError(std::string(what) + ": " + SDL_GetError());
}

void setHints() {
    // The host installs its own SIGINT, SIGTERM and SIGHUP handlers and restores them at the end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A fullscreen game that loses the focus stays where it is.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "FRONDEL");
    // The window's own pixels go to the display as they are (X11's shared memory images), not
    // through a texture of a renderer made behind the game's back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

Size usableDesktop() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return {0, 0};
    }
    return {usable.w, usable.h};
}

bool named(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value != nullptr && *value != 0;
}

// The value of a variable that is set, in quotes: an empty or odd name shows for what it is.
std::string quoted(const char* variable) {
    return std::string("\"") + SDL_getenv(variable) + "\"";
}

// Without a display SDL would fall back to drawing off the screen, and the player would see
// nothing. So SDL tries only the displays that the desktop names, unless SDL_VIDEODRIVER asks
// for a driver (the tests ask for the dummy one). Returns what SDL is to open, as a message that
// cannot open it names it.
std::string chooseDrivers() {
    if (named("SDL_VIDEODRIVER")) {
        return "the video driver " + quoted("SDL_VIDEODRIVER") + " named by SDL_VIDEODRIVER";
    }
    const bool x11 = named("DISPLAY");
    const bool wayland = named("WAYLAND_DISPLAY");
    if (!x11 && !wayland) {
        throw HostError(
            "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
    std::string displays;
    if (x11) {
        displays = "the X display " + quoted("DISPLAY") + " named by DISPLAY";
    }
    if (wayland) {
        displays += std::string(x11 ? " or " : "") + "the Wayland display " +
                    quoted("WAYLAND_DISPLAY") + " named by WAYLAND_DISPLAY";
    }
    return displays;
}

// A scale too large for the desktop would open a window whose edges the player cannot reach.
Size firstSize(const HostOptions& options) {
    const Size usable = usableDesktop();
    const FirstWindow first = firstWindow(options.scale, usable, options.aspect);
    if (first.capped) {
        std::cerr << "frondel: scale " << options.scale << " is too large for the " << usable.width
                  << " x " << usable.height << " desktop; the window opens at scale " << first.scale
                  << "\n";
    }
    return first.size;
}

}  // namespace

SdlSession::SdlSession() {
    const std::string displays = chooseDrivers();
    setHints();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw HostError("cannot open a window on " + displays + ": " + SDL_GetError());
    }
    // The game plays without a gamepad, so a machine without joystick support still plays.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL keeps a second connection to the X server of its own, out of the X connection guard's reach.
// Closing it after the server is lost would meet the broken connection, and Xlib would end the
// program there, before any output is written. So SDL's video is then left for the program's end
// to take away.
SdlSession::~SdlSession() {
    if (XConnectionGuard::lost()) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return;
    }
    SDL_Quit();
}

SdlWindow::SdlWindow(const HostOptions& options) {
    const Size size = firstSize(options);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(live::windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.width, size.height, flags);
    if (window_ == nullptr) {
        fail("cannot open a window");
    }
    const bool cheapest = options.drawing == HostOptions::Drawing::cheapest;
    if (!cheapest || machineHasAGpu()) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ == nullptr) {
            SDL_DestroyWindow(window_);
            fail("cannot draw in the window");
        }
        keepRendererOnlyWithAGpu(options.drawing);
    }
    const Size least = pictureShape(options.aspect);
    SDL_SetWindowMinimumSize(window_, least.width, least.height);
    setWindowIcon(window_, options.icon);
    SDL_ShowCursor(options.fullscreen ? SDL_DISABLE : SDL_ENABLE);
}

// A window whose X connection is lost went with it; SDL would wait for ever for the server to
// say that it is hidden.
SdlWindow::~SdlWindow() {
    if (XConnectionGuard::lost()) {
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    SDL_ShowCursor(SDL_ENABLE);
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    SDL_DestroyWindow(window_);
}

// A renderer that draws with the CPU scales the whole picture and sends the whole window at every
// frame; drawing into the window's pixels sends only the rows that changed.
void SdlWindow::keepRendererOnlyWithAGpu(HostOptions::Drawing drawing) {
    if (drawing == HostOptions::Drawing::cheapest && drawsWithTheCpu(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
}

void SdlWindow::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The pointer would only hide part of the picture in fullscreen.
    SDL_ShowCursor(fullscreen ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

int SdlWindow::refreshRate_hz() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return fallbackRefresh_hz;
    }
    return mode.refresh_rate;
}

}  // namespace frondel::window
