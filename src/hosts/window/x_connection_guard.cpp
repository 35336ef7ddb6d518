#include "hosts/window/x_connection_guard.h"

#include <SDL_syswm.h>
#include <X11/Xproto.h>

#include <optional>
#include <string>

namespace frondel::window {

namespace {

// Xlib calls its handlers from inside whatever call found the broken connection, in the one
// thread of the program.
bool connectionBroken = false;
std::string watchedName;
XIOErrorHandler before = nullptr;
XErrorHandler errorBefore = nullptr;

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

// SDL wakes its own wait for events by sending an event to the window over a second connection
// of its own. One sent as a keystroke ended the run can reach the server after the window is
// gone; the server's answer, BadWindow, comes back as SDL closes that connection, and Xlib's
// default handler would end the program there, before any output is written. That answer
// harms nothing. Every other error goes on to the handler before.
extern "C" int passOverLateWakeUps(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return errorBefore(display, error);
}

}  // namespace

// SDL keeps the error handler it finds when its video starts and puts it back before it closes
// its connections, so this one, taken before SDL's video, is in force until the very end.
XConnectionGuard::XConnectionGuard() {
    connectionBroken = false;
    before = XSetIOErrorHandler(sayNothing);
    errorBefore = XSetErrorHandler(passOverLateWakeUps);
}

XConnectionGuard::~XConnectionGuard() {
    XSetErrorHandler(errorBefore);
    XSetIOErrorHandler(before);
}

void XConnectionGuard::watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    watchedName = DisplayString(info.info.x11.display);
    XSetIOErrorExitHandler(info.info.x11.display, carryOn, nullptr);
}

std::optional<std::string> XConnectionGuard::lost() {
    if (!connectionBroken) {
        return std::nullopt;
    }
    return watchedName;
}

}  // namespace frondel::window
