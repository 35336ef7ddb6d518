// The bomber's picture, each colour number standing for two pixels side by side as in the game's
// own table, drawn twice as large and centred in a 64 x 64 icon.
#include "hosts/window_icon.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "display/screen.h"

namespace frondel::window {

namespace {

constexpr std::array<std::string_view, 32> bomberRows = {
    "00AAA000", "02222200", "02222200", "01111100", "11010110", "11111110", "CCC0CCC0", "0DD0DD00",
    "0DDDDD00", "0DD0DD00", "0D0D0D00", "00DDD000", "00CCC000", "00111000", "0FFFFF00", "11111110",
    "FFFFFFF0", "11111110", "FFFFFFF0", "11111110", "FFFFFFF0", "11111110", "F0FFF0F0", "10111010",
    "F0FFF0F0", "10111010", "F0FFF0F0", "10111010", "F0FFF0F0", "F00000F0", "F00000F0", "0F000F00",
};

static_assert(std::all_of(bomberRows.begin(), bomberRows.end(),
                          [](std::string_view row) { return row.size() == 8; }));

constexpr int iconSize = 64;
constexpr int zoom = 2;
using IconPixels = std::array<std::uint32_t, std::size_t{iconSize} * iconSize>;

// Colour numbers 1 to 15 show as the RGBI colour of the same number in the game's palette.
std::uint32_t iconColour(char digit) {
    const int colour = digit <= '9' ? digit - '0' : digit - 'A' + 10;
    const Rgb rgb = displayColour((colour & 7) | ((colour & 8) != 0 ? 16 : 0));
    const std::uint32_t alpha = colour == 0 ? 0 : 0xFF;
    return (alpha << 24) | (std::uint32_t{rgb.red} << 16) | (std::uint32_t{rgb.green} << 8) |
           rgb.blue;
}

void paint(IconPixels& pixels) {
    const int left = (iconSize - 16 * zoom) / 2;
    for (int row = 0; row < iconSize; ++row) {
        const std::string_view cells = bomberRows[row / zoom];
        for (int x = 0; x < 16 * zoom; ++x) {
            pixels[row * iconSize + left + x] = iconColour(cells[x / (2 * zoom)]);
        }
    }
}

}  // namespace

void setWindowIcon(SDL_Window* window) {
    IconPixels pixels{};
    paint(pixels);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> icon(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), iconSize, iconSize, 32, iconSize * 4,
                                           SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (icon) {
        SDL_SetWindowIcon(window, icon.get());
    }
}

}  // namespace frondel::window
