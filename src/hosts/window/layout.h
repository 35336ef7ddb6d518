// Where the 320 x 200 picture goes in the window, and how large the window starts.
#pragma once

#include "hosts/window/host.h"

namespace frondel::window {

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The picture's shape at scale 1: 320 x 240 at 4:3 (each pixel 1.2 times as tall as wide), or
// 320 x 200 with square pixels.
Size pictureShape(WindowOptions::Aspect aspect);

// The largest box of the picture's shape that fits the output, centred; the rest is black.
Box pictureBox(Size output, WindowOptions::Aspect aspect);

// The whole multiple of 320 x 200 that the picture is first enlarged to, by repeating pixels,
// before one smooth scale takes it to `box`: the largest that fits, at least 1 x 1.
Size preScaledSize(const Box& box);

// The first window size: `scale` times the picture's shape, or, when scale is 0, three times or
// the largest multiple that fits the usable part of the desktop (three when its size is unknown,
// 0 x 0).
Size firstWindowSize(int scale, Size usable, WindowOptions::Aspect aspect);

}  // namespace frondel::window
