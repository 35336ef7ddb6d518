// The picture: 320 x 200 colour numbers and the 16-entry palette they are shown through.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace frondel {

inline constexpr int screenWidth = 320;
inline constexpr int screenHeight = 200;
inline constexpr int textRows = 25;
inline constexpr int textColumns = 40;
inline constexpr int cellSize = 8;  // a text cell is 8 x 8 pixels
inline constexpr std::size_t screenPixels = std::size_t{screenWidth} * screenHeight;

struct Rgb {
    std::uint8_t red, green, blue;
    friend bool operator==(Rgb, Rgb) = default;
};

struct Screen {
    // Colour numbers 0 to 15, row by row from the top.
    std::array<std::uint8_t, screenPixels> pixels{};
    // Palette values 0 to 63; entry 0 is the background value.
    std::array<std::uint8_t, 16> palette{};
    // Grows at every change of a pixel or of the palette, so a host can skip unchanged frames.
    std::uint64_t changes = 0;
    // The value of `changes` when each row's pixels last changed, so that a reader of the picture
    // can look again at only the rows that changed since it last looked.
    std::array<std::uint64_t, screenHeight> rowChanges{};

    std::uint8_t at(int x, int y) const { return pixels[index(x, y)]; }
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y) * screenWidth + static_cast<std::size_t>(x);
    }

    // One change to the pixels of rows `top` to `bottom` (either may lie off the screen). Inline,
    // as every sprite put and every print makes one.
    void changedRows(int top, int bottom) {
        ++changes;
        // Unrolled: a sprite put marks its 13 or 32 rows, a print its 8.
#pragma GCC unroll 8
        for (int y = std::max(top, 0); y <= std::min(bottom, screenHeight - 1); ++y) {
            rowChanges[static_cast<std::size_t>(y)] = changes;
        }
    }
    void changedAllRows() {
        changedRows(0, screenHeight - 1);
    }
};

// The text cursor: the cell in which the next character is drawn, counted from 1.
struct TextCursor {
    int row = 1;
    int column = 1;
};

// The RGBI colour in which a palette value is shown.
Rgb displayColour(int paletteValue);

// The colour a pixel shows through the current palette.
inline Rgb shownColour(const Screen& screen, int x, int y) {
    return displayColour(screen.palette[screen.at(x, y)]);
}

// The whole picture as shown, 0xRRGGBB per pixel, row by row.
void toRgb(const Screen& screen, std::array<std::uint32_t, screenPixels>& out);
// The same for rows `first` to `last` only; the rest of `out` is left as it is.
void toRgb(const Screen& screen, int first, int last, std::array<std::uint32_t, screenPixels>& out);

}  // namespace frondel
