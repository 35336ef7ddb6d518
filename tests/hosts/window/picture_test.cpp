// The picture the window shows, drawn straight into the window and through SDL's renderer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hosts/window/layout.h"
#include "window_fixture.h"

namespace frondel {
namespace {

SDL_Window* shownWindow() {
    SDL_Window* shown = nullptr;
    for (Uint32 id = 1; shown == nullptr && id < 1000; ++id) {
        shown = SDL_GetWindowFromID(id);
    }
    return shown;
}

// The window's pixels, as its renderer drew them or as they were drawn straight into the window:
// 0xRRGGBB, row by row.
std::vector<std::uint32_t> windowPixels(window::Size size) {
    SDL_Window* shown = shownWindow();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width * size.height));
    if (SDL_Renderer* renderer = SDL_GetRenderer(shown)) {
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(),
                             size.width * 4);
    } else {
        const SDL_Surface* surface = SDL_GetWindowSurface(shown);
        SDL_ConvertPixels(size.width, size.height, surface->format->format, surface->pixels,
                          surface->pitch, SDL_PIXELFORMAT_RGB888, pixels.data(), size.width * 4);
    }
    for (std::uint32_t& pixel : pixels) {
        pixel &= 0xFFFFFF;
    }
    return pixels;
}

// The picture test on both ways of drawing: straight into the window (what the dummy driver's
// software renderer leads to) and through SDL's renderer.
class WindowPictureTest : public WindowHostTest,
                          public ::testing::WithParamInterface<HostOptions::Drawing> {
  protected:
    HostOptions options(int scale, HostOptions::Filter filter) const {
        HostOptions chosen = fast();
        chosen.scale = scale;
        chosen.filter = filter;
        chosen.aspect = HostOptions::Aspect::square;
        chosen.drawing = GetParam();
        return chosen;
    }

    void fillPattern() {
        for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
            screen.pixels[i] = static_cast<std::uint8_t>((i * 7 + i / screenWidth) % 16);
        }
        for (std::size_t i = 0; i < screen.palette.size(); ++i) {
            screen.palette[i] = static_cast<std::uint8_t>((i * 5 + 3) & 63);
        }
        ++screen.changes;
    }

    // Each call runs a quarter of a virtual second (1/32 s at speed 8), more than one display
    // frame, so that the host shows the screen again.
    void show(WindowHost& host) {
        Replay record;
        virtual_ns += 250'000'000;
        host.keepPace(virtual_ns, screen, record);
    }

    std::int64_t virtual_ns = 0;

    // Pixels of the window that differ from the screen enlarged `scale` times.
    int wrongPixels(int scale) const {
        std::array<std::uint32_t, screenPixels> expected{};
        toRgb(screen, expected);
        const window::Size size{screenWidth * scale, screenHeight * scale};
        const std::vector<std::uint32_t> shown = windowPixels(size);
        int wrong = 0;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const std::uint32_t want = expected[(y / scale) * screenWidth + x / scale];
                wrong += shown[y * size.width + x] != want ? 1 : 0;
            }
        }
        return wrong;
    }
};

TEST_P(WindowPictureTest, ShowsThePictureAsTheHeadlessHostHasIt) {
    struct Case {
        int scale;
        HostOptions::Filter filter;
    };
    for (const Case c :
         {Case{1, HostOptions::Filter::nearest}, Case{2, HostOptions::Filter::nearest},
          Case{2, HostOptions::Filter::sharp}, Case{3, HostOptions::Filter::sharp}}) {
        fillPattern();
        WindowHost host(options(c.scale, c.filter));
        show(host);
        EXPECT_EQ(wrongPixels(c.scale), 0) << "scale " << c.scale;
    }
}

TEST_P(WindowPictureTest, ChangedRowsAndPaletteAreShownAgain) {
    for (const HostOptions::Filter filter :
         {HostOptions::Filter::nearest, HostOptions::Filter::sharp}) {
        fillPattern();
        WindowHost host(options(2, filter));
        show(host);
        // Marked as the display marks what it draws, since the window looks again only at the
        // marked rows of its screen.
        for (const auto [x, y, change] : {std::array{5, 0, 1}, {100, 77, 3}, {319, 199, 5}}) {
            screen.pixels[Screen::index(x, y)] ^= change;
            screen.changedRows(y, y);
        }
        show(host);
        EXPECT_EQ(wrongPixels(2), 0) << "after changed pixels";
        screen.palette[3] ^= 7;
        ++screen.changes;
        show(host);
        EXPECT_EQ(wrongPixels(2), 0) << "after a palette change";
    }
}

// Between whole multiples the sharp filter blends, but a picture of one colour stays that colour
// in every pixel of its box, and the rest of the window stays black.
TEST_P(WindowPictureTest, OneColourFillsItsLetterboxedBox) {
    screen.pixels.fill(1);
    screen.palette[1] = 0x3F;
    ++screen.changes;
    std::array<std::uint32_t, screenPixels> rgb{};
    toRgb(screen, rgb);
    HostOptions chosen = options(3, HostOptions::Filter::sharp);
    chosen.aspect = HostOptions::Aspect::fourThree;
    WindowHost host(chosen);
    show(host);
    const window::Size size{960, 720};
    const std::vector<std::uint32_t> shown = windowPixels(size);
    int wrong = 0;
    for (const std::uint32_t pixel : shown) {
        wrong += pixel != rgb[0] ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(SurfaceAndRenderer, WindowPictureTest,
                         ::testing::Values(HostOptions::Drawing::cheapest,
                                           HostOptions::Drawing::renderer));

}  // namespace
}  // namespace frondel
