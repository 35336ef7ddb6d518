#include "runner/icon.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "play/sprites.h"
#include "runs/headless_run.h"

namespace frondel {

namespace {

// The bomber in the game's colours, 0xAARRGGBB row by row, 0 where it is transparent.
struct Picture {
    int width;
    int height;
    std::vector<std::uint32_t> argb;

    [[nodiscard]] std::uint32_t at(int x, int y) const {
        return argb[static_cast<std::size_t>(y) * width + x];
    }
};

constexpr int bomberWidth = 14;
constexpr int bomberHeight = 32;

// The bomber as the game puts it on its graphics screen, at the top-left corner.
Picture bomberPicture() {
    HeadlessRun run;
    run.display.setScreenMode(7);
    reserveSprites(run.game);
    buildSprites(run.display, run.game);
    run.display.putBlock(0, 0, run.game.bomberSprite);
    const Screen& screen = run.display.screen();
    Picture picture{bomberWidth, bomberHeight, {}};
    for (int y = 0; y < bomberHeight; ++y) {
        for (int x = 0; x < bomberWidth; ++x) {
            std::uint32_t pixel = 0;  // the background stays transparent
            if (screen.at(x, y) != 0) {
                const Rgb rgb = shownColour(screen, x, y);
                pixel = 0xFF000000U | (std::uint32_t{rgb.red} << 16) |
                        (std::uint32_t{rgb.green} << 8) | rgb.blue;
            }
            picture.argb.push_back(pixel);
        }
    }
    return picture;
}

// The bomber's head and shirt: its top rows, at most down to where its legs begin. An icon too
// small for the whole bomber shows this at full size, every pixel the game's own, rather than a
// shrunken bomber that loses the mask, the eyes and the stripes.
constexpr int bustHeight = 22;

Picture topRows(const Picture& whole, int rows) {
    const auto kept = static_cast<std::ptrdiff_t>(rows) * whole.width;
    return {whole.width, rows, {whole.argb.begin(), whole.argb.begin() + kept}};
}

}  // namespace

WindowIcon bomberIcon(int size) {
    const Picture whole = bomberPicture();
    const Picture picture =
        size < bomberHeight ? topRows(whole, std::min(size, bustHeight)) : whole;
    WindowIcon icon{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, 0)};
    const int zoom = size / picture.height;
    const int left = (size - picture.width * zoom) / 2;
    const int top = (size - picture.height * zoom) / 2;
    for (int y = 0; y < picture.height * zoom; ++y) {
        for (int x = 0; x < picture.width * zoom; ++x) {
            icon.argb[static_cast<std::size_t>(top + y) * size + left + x] =
                picture.at(x / zoom, y / zoom);
        }
    }
    return icon;
}

namespace {

// "#RRGGBB" in capitals.
std::string hexColour(std::uint32_t rgb) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        text += digits[(rgb >> static_cast<unsigned>(shift)) & 0xFU];
    }
    return text;
}

}  // namespace

std::string bomberSvg() {
    const WindowIcon icon = bomberIcon(32);
    // Single quotes keep the attribute values free of escapes.
    std::string svg =
        "<?xml version='1.0' encoding='UTF-8'?>\n"
        "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 32 32' "
        "shape-rendering='crispEdges'>\n";
    const auto at = [&](int x, int y) {
        return icon.argb[static_cast<std::size_t>(y) * icon.size + x];
    };
    for (int y = 0; y < icon.size; ++y) {
        for (int x = 0; x < icon.size;) {
            const std::uint32_t colour = at(x, y);
            int run = 1;
            while (x + run < icon.size && at(x + run, y) == colour) {
                ++run;
            }
            if (colour != 0) {
                svg += "<rect x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" +
                       std::to_string(run) + "' height='1' fill='" + hexColour(colour & 0xFFFFFFU) +
                       "'/>\n";
            }
            x += run;
        }
    }
    return svg + "</svg>\n";
}

}  // namespace frondel
