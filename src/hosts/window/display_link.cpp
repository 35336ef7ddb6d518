#include "hosts/window/display_link.h"

#include <SDL_syswm.h>

#include <optional>
#include <string>

namespace frondel::window {

namespace {

// Xlib calls its handlers from inside whatever call found the broken connection, in the one
// thread of the program.
bool connectionBroken = false;
std::string watchedName;
XIOErrorHandler before = nullptr;

// Xlib prints a line of its own here by default; the program reports the loss in its own words.
extern "C" int sayNothing(Display* /*display*/) {
    return 0;
}

// Called after the handler above for the watched connection only. Returning, instead of exiting
// as Xlib does by default, leaves the connection marked as broken: every later call on it
// returns at once without sending anything.
extern "C" void carryOn(Display* /*display*/, void* /*data*/) {
    connectionBroken = true;
}

}  // namespace

DisplayLink::DisplayLink() {
    connectionBroken = false;
    before = XSetIOErrorHandler(sayNothing);
}

DisplayLink::~DisplayLink() {
    XSetIOErrorHandler(before);
}

void DisplayLink::watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    watchedName = DisplayString(info.info.x11.display);
    XSetIOErrorExitHandler(info.info.x11.display, carryOn, nullptr);
}

std::optional<std::string> DisplayLink::lost() {
    if (!connectionBroken) {
        return std::nullopt;
    }
    return watchedName;
}

}  // namespace frondel::window
