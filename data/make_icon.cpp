// Writes the game's icon for the desktop: the bomber as the game itself builds it, enlarged by
// repeating pixels to the largest whole multiple that fits, centred on a transparent square.
// Usage: frondel_make_icon SIZE FILE.png
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "display/display.h"
#include "hosts/headless_host.h"
#include "play/sprites.h"

namespace {

constexpr int bomberWidth = 14;
constexpr int bomberHeight = 32;

// RGBA rows of the icon; colour 0, the background, is transparent.
std::vector<std::uint8_t> iconPixels(const frondel::Screen& screen, int size) {
    const int zoom = size / bomberHeight;
    const int left = (size - bomberWidth * zoom) / 2;
    const int top = (size - bomberHeight * zoom) / 2;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    for (int y = 0; y < bomberHeight * zoom; ++y) {
        for (int x = 0; x < bomberWidth * zoom; ++x) {
            const int colour = screen.at(x / zoom, y / zoom);
            if (colour == 0) {
                continue;
            }
            const frondel::Rgb rgb = frondel::shownColour(screen, x / zoom, y / zoom);
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(top + y) * size + left + x) * 4];
            pixel[0] = rgb.red;
            pixel[1] = rgb.green;
            pixel[2] = rgb.blue;
            pixel[3] = 0xFF;
        }
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < bomberHeight) {
        std::cerr << "usage: frondel_make_icon SIZE FILE.png  (SIZE at least 32)\n";
        return 2;
    }
    frondel::Replay record;
    frondel::HeadlessHost host;
    frondel::Display display(host, record);
    frondel::GameState game;
    // The game's own graphics screen, with the palette the game starts with.
    display.setScreenMode(7);
    frondel::reserveSprites(game);
    frondel::buildSprites(display, game);
    display.putBlock(0, 0, game.bomberSprite);

    const std::vector<std::uint8_t> rgba = iconPixels(display.screen(), size);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, argv[2], 0, rgba.data(), 0, nullptr) == 0) {
        std::cerr << "frondel_make_icon: cannot write " << argv[2] << ": " << image.message << "\n";
        return 1;
    }
    return 0;
}
