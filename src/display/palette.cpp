// The EGA's colours: how a 6-bit palette value is shown, and the palette loads of the game's mode.
#include <array>

#include "display/display.h"

namespace frondel {

namespace {

constexpr std::array<Rgb, 16> rgbiColours = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// What every background setting loads into entries 1 to 15. Entry 6 holds 14h, which the mode
// shows as light red, not brown.
constexpr std::array<std::uint8_t, 16> fixedPalette = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

}  // namespace

// In the 16-colour modes only the bits worth 1, 2, 4 and 16 of a palette value count.
Rgb displayColour(int paletteValue) {
    const int colour = (paletteValue & 7) + ((paletteValue & 16) != 0 ? 8 : 0);
    return rgbiColours[colour];
}

void toRgb(const Screen& screen, std::array<std::uint32_t, screenPixels>& out) {
    toRgb(screen, 0, screenHeight - 1, out);
}

void toRgb(const Screen& screen, int first, int last,
           std::array<std::uint32_t, screenPixels>& out) {
    std::array<std::uint32_t, 16> shown{};
    for (int i = 0; i < 16; ++i) {
        const Rgb c = displayColour(screen.palette[i]);
        shown[i] = (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
    }
    for (std::size_t i = Screen::index(0, first); i < Screen::index(0, last + 1); ++i) {
        out[i] = shown[screen.pixels[i]];
    }
}

void Display::loadPalette(int background) {
    screen_.palette = fixedPalette;
    screen_.palette[0] = static_cast<std::uint8_t>(background);
    ++screen_.changes;
}

void Display::setScreenMode(int mode, int fromLine) {
    if (mode != 7) {
        stopWithError(5, fromLine);
    }
    screen_.pixels.fill(0);
    for (int i = 0; i < 16; ++i) {
        screen_.palette[i] = static_cast<std::uint8_t>(i < 8 ? i : 0x10 + i - 8);
    }
    screen_.changedAllRows();
    cursor_ = TextCursor{};
    foreground_ = 15;
}

void Display::setColours(int foreground) {
    foreground_ = foreground & 15;
}

void Display::setColours(int foreground, int background) {
    setColours(foreground);
    setBackground(background);
}

void Display::setBackground(int background) {
    loadPalette(background & 63);
}

}  // namespace frondel
