// The cost of turning the picture into the RGB that a host shows.
#include <benchmark/benchmark.h>

#include "display/screen.h"

namespace frondel {
namespace {

void BM_PictureToRgb(benchmark::State& state) {
    Screen screen;
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        screen.pixels[i] = static_cast<std::uint8_t>(i % 16);
    }
    std::array<std::uint32_t, screenPixels> rgb{};
    for (auto _ : state) {
        toRgb(screen, rgb);
        benchmark::DoNotOptimize(rgb.data());
    }
}
BENCHMARK(BM_PictureToRgb);

}  // namespace
}  // namespace frondel
