// The window host's X error handler, on SDL's dummy video driver: Xlib's handlers are the
// program's own whatever the video driver.
#include "window_fixture.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names in GoogleTest's headers.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace frondel {
namespace {

XErrorHandler errorHandlerNow() {
    const XErrorHandler now = XSetErrorHandler(nullptr);
    XSetErrorHandler(now);
    return now;
}

// SDL's wake-up event, sent to the window over its second connection as a keystroke ends the run,
// can reach the X server after the window is gone. The server's BadWindow answer comes back only
// as SDL closes that connection, under the error handler in force before SDL's video started:
// that one must let it pass, where Xlib's default would end the program before any output.
TEST_F(WindowHostTest, AWakeUpSentToAWindowAlreadyGoneEndsNothing) {
    const XErrorHandler before = errorHandlerNow();
    {
        WindowHost host(fast());
        XErrorEvent lateWakeUp{};
        lateWakeUp.error_code = BadWindow;
        lateWakeUp.request_code = X_SendEvent;
        EXPECT_EQ(errorHandlerNow()(nullptr, &lateWakeUp), 0);
    }
    EXPECT_EQ(errorHandlerNow(), before);
}

}  // namespace
}  // namespace frondel
