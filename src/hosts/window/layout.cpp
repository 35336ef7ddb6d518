/*
 * Works out sizes and positions in whole pixels, without touching a window. All of it starts from
 * pictureShape(), so the first window and the box drawn inside it keep the same proportions.
 */
#include "hosts/window/layout.h"

#include <algorithm>

#include "display/screen.h"

namespace frondel::window {

namespace {

constexpr int defaultScale = 3;
// Room left for the window's title bar and borders, which the desktop adds around it.
constexpr int decoration_px = 48;

}  // namespace

Size pictureShape(HostOptions::Aspect aspect) {
    return aspect == HostOptions::Aspect::square ? Size{screenWidth, screenHeight}
                                                 : Size{screenWidth, screenHeight * 6 / 5};
}

Box pictureBox(Size output, HostOptions::Aspect aspect) {
    const Size shape = pictureShape(aspect);
    // Full width is tried first, then full height: 1920 x 1080 at 4:3 would need 1440 rows, so the
    // box becomes 1440 x 1080 with 240 columns free on either side.
    Size fit{output.width, output.width * shape.height / shape.width};
    if (fit.height > output.height) {
        fit = {output.height * shape.width / shape.height, output.height};
    }
    return {(output.width - fit.width) / 2, (output.height - fit.height) / 2, fit.width,
            fit.height};
}

Size preScaledSize(const Box& box) {
    // Each direction has its own factor: a 1440 x 1080 box gives 4 and 5, so 1280 x 1000.
    return {screenWidth * std::max(1, box.width / screenWidth),
            screenHeight * std::max(1, box.height / screenHeight)};
}

FirstWindow firstWindow(int scale, Size usable, HostOptions::Aspect aspect) {
    const Size shape = pictureShape(aspect);
    FirstWindow first{scale, {}, false};
    if (usable.width <= 0 || usable.height <= 0) {
        first.scale = scale > 0 ? scale : defaultScale;
    } else if (scale <= 0) {
        // For 1920 x 1040 usable at 4:3, width allows 4 and height 3, so the scale is 3.
        first.scale = std::max(
            1, std::min(usable.width * 3 / 4 / shape.width, usable.height * 3 / 4 / shape.height));
    } else {
        // The same desktop holds 4 once the decoration is taken off; asking for 5 gives 4, capped.
        const int fits = std::max(1, std::min(usable.width / shape.width,
                                              (usable.height - decoration_px) / shape.height));
        first.capped = scale > fits;
        first.scale = std::min(scale, fits);
    }
    first.size = {shape.width * first.scale, shape.height * first.scale};
    return first;
}

}  // namespace frondel::window
