// The cost of showing one changed frame in a 960 x 720 window through the window host's own
// picture: palette to RGB, scaling (sharp or nearest) and the present. "row" changes one row of
// the picture, as a bomber step or a bomb pass does; "whole" draws the window again in full, as
// after a resize. SDL picks its video driver as the game does: run it under Xvfb for X11.
#include <benchmark/benchmark.h>

#include "hosts/window/picture.h"
#include "hosts/window/sdl_window.h"

namespace frondel {
namespace {

void BM_ShowFrame(benchmark::State& state, HostOptions::Filter filter, bool whole) {
    try {
        window::SdlSession session;
        HostOptions options;
        options.scale = 3;
        options.filter = filter;
        window::SdlWindow sdlWindow(options);
        const std::unique_ptr<window::Picture> picture = window::makePicture(sdlWindow, options);
        Screen screen;
        for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
            screen.pixels[i] = static_cast<std::uint8_t>(i % 16);
        }
        picture->show(screen, true, false);
        for (auto _ : state) {
            screen.pixels[Screen::index(0, 100)] ^= 1;
            ++screen.changes;
            picture->show(screen, whole, false);
        }
    } catch (const HostError& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK_CAPTURE(BM_ShowFrame, sharp_row, HostOptions::Filter::sharp, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShowFrame, sharp_whole, HostOptions::Filter::sharp, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShowFrame, nearest_whole, HostOptions::Filter::nearest, true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace frondel
