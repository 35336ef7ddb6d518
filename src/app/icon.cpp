/*
 * Draws the bomber with the game's own sprite code on a headless display, then copies it enlarged
 * into an ARGB square. Each target pixel finds its source pixel by dividing by the zoom, and
 * background pixels keep the zero they were filled with.
 */
#include "app/icon.h"

#include "core/game_state.h"
#include "hosts/headless/host.h"
#include "play/sprites.h"

namespace frondel {

namespace {

constexpr int bomberWidth = 14;
constexpr int bomberHeight = 32;

// The bomber put on the game's own graphics screen, at the top-left corner.
Screen bomberOnScreen() {
    Replay record;
    HeadlessHost host;
    Display display(host, record);
    GameState game;
    display.setScreenMode(7);
    reserveSprites(game);
    buildSprites(display, game);
    display.putBlock(0, 0, game.bomberSprite);
    return display.screen();
}

}  // namespace

WindowIcon bomberIcon(int size) {
    const Screen screen = bomberOnScreen();
    WindowIcon icon{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, 0)};
    // Integer division keeps the enlargement to whole pixels: size 64 gives zoom 2, a picture of
    // 28 x 64, left 18 and top 0. Below 32 the zoom is 0 and nothing is drawn.
    const int zoom = size / bomberHeight;
    const int left = (size - bomberWidth * zoom) / 2;
    const int top = (size - bomberHeight * zoom) / 2;
    for (int y = 0; y < bomberHeight * zoom; ++y) {
        for (int x = 0; x < bomberWidth * zoom; ++x) {
            if (screen.at(x / zoom, y / zoom) == 0) {
                continue;  // the background stays transparent
            }
            const Rgb rgb = shownColour(screen, x / zoom, y / zoom);
            icon.argb[static_cast<std::size_t>(top + y) * size + left + x] =
                0xFF000000U | (std::uint32_t{rgb.red} << 16) | (std::uint32_t{rgb.green} << 8) |
                rgb.blue;
        }
    }
    return icon;
}

}  // namespace frondel
