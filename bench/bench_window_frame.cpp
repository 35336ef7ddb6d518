// The cost of one changed frame at 960 x 720 with the sharp filter: the window host's own scaler
// alone (a bomb's eight rows, and the whole picture), and the whole frame as the window shows it,
// drawn straight into the window or through SDL's renderer. Set SDL_VIDEODRIVER (dummy, offscreen)
// or run under Xvfb, where the renderer is OpenGL on llvmpipe.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "hosts/window/picture.h"
#include "hosts/window/scaler.h"
#include "hosts/window/sdl_window.h"

namespace frondel {
namespace {

constexpr window::Box box{0, 0, 960, 720};
constexpr int bombRows = 8;

void BM_ScaleRows(benchmark::State& state) {
    const int sourceRows = static_cast<int>(state.range(0));
    window::Scaler scaler(box, HostOptions::Filter::sharp);
    std::array<std::uint32_t, screenPixels> rgb{};
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        rgb[i] = static_cast<std::uint32_t>(i * 0x010203U) & 0xFFFFFFU;
    }
    std::vector<std::uint32_t> window(static_cast<std::size_t>(box.width) * box.height);
    scaler.draw(rgb, {0, screenHeight - 1}, window.data(), box.width);
    for (auto _ : state) {
        scaler.draw(rgb, {0, sourceRows - 1}, window.data(), box.width);
        benchmark::DoNotOptimize(window.data());
    }
    state.SetLabel("source rows");
}
BENCHMARK(BM_ScaleRows)->Arg(bombRows)->Arg(screenHeight)->Unit(benchmark::kMicrosecond);

// A bomb falls one pixel: the row above it and its last row change, and the frame is shown.
void BM_ChangedFrame(benchmark::State& state, HostOptions::Drawing drawing) {
    try {
        window::SdlSession session;
        HostOptions options;
        options.scale = 3;
        options.drawing = drawing;
        const window::SdlWindow sdlWindow(options);
        const std::unique_ptr<window::Picture> picture = window::makePicture(sdlWindow, options);
        Screen screen;
        picture->show(screen, true, false);
        int top = 0;
        for (auto _ : state) {
            for (int x = 150; x < 158; ++x) {
                screen.pixels[Screen::index(x, top)] ^= 12;
                screen.pixels[Screen::index(x, top + bombRows)] ^= 12;
            }
            top = (top + 1) % (screenHeight - bombRows);
            ++screen.changes;
            picture->show(screen, false, false);
        }
        state.SetLabel(sdlWindow.renderer() == nullptr ? "window pixels" : "renderer");
    } catch (const HostError& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK_CAPTURE(BM_ChangedFrame, cheapest, HostOptions::Drawing::cheapest)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChangedFrame, renderer, HostOptions::Drawing::renderer)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace frondel
