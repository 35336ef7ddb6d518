// Where the 320 x 200 picture goes in the window, and how large the window starts.
#pragma once

#include "hosts/live/host_options.h"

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
Size pictureShape(HostOptions::Aspect aspect);

// The largest box of the picture's shape that fits the output, centred; the rest is black.
Box pictureBox(Size output, HostOptions::Aspect aspect);

// The whole multiple of 320 x 200 that the picture is first enlarged to, by repeating pixels,
// before one smooth scale takes it to `box`: the largest that fits, at least 1 x 1.
Size preScaledSize(const Box& box);

struct FirstWindow {
    int scale = 0;  // the window is this multiple of the picture's shape
    Size size;
    bool capped = false;  // the scale asked for was larger than the desktop holds
    friend bool operator==(const FirstWindow&, const FirstWindow&) = default;
};

// The first window: when `scale` is 0, the largest multiple of the picture's shape that fits in
// three quarters of the usable part of the desktop, so that a large desktop gets a large window
// with room around it; else `scale` times the shape, but no larger than fits the desktop whole.
// A desktop of unknown size (0 x 0) gets three times the shape, or `scale` times.
FirstWindow firstWindow(int scale, Size usable, HostOptions::Aspect aspect);

}  // namespace frondel::window
