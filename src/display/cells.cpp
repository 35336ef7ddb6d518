// A text cell painted from the PC font: the pixel loop of printing, apart from the cursor and the
// Ctrl+Break mark that printing also works with.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "display/display.h"
#include "display/font.h"

namespace frondel {

namespace {

// A glyph row's bits spread into one byte each, as the row's eight pixels lie in memory: the
// leftmost pixel (the highest bit) in the lowest-addressed byte.
static_assert(std::endian::native == std::endian::little);
constexpr std::array<std::uint64_t, 256> inkMasks = [] {
    std::array<std::uint64_t, 256> masks{};
    for (std::size_t bits = 0; bits < masks.size(); ++bits) {
        for (int column = 0; column < cellSize; ++column) {
            if ((bits & (0x80U >> column)) != 0) {
                masks[bits] |= std::uint64_t{0xFF} << (8 * column);
            }
        }
    }
    return masks;
}();

}  // namespace

// The whole cell is painted: the glyph in the foreground colour, the rest in colour 0. Each
// glyph row becomes its eight pixels at once.
void Display::paintCell(unsigned char character) {
    const Glyph& glyph = fontGlyphs[character];
    const int left = cellSize * (cursor_.column - 1);
    const int top = cellSize * (cursor_.row - 1);
    const std::uint64_t ink = 0x0101010101010101ULL * static_cast<std::uint64_t>(foreground_);
    for (int row = 0; row < cellSize; ++row) {
        const std::uint64_t pixels = inkMasks[glyph[row]] & ink;
        std::memcpy(&screen_.pixels[Screen::index(left, top + row)], &pixels, sizeof pixels);
    }
    screen_.changedRows(top, top + cellSize - 1);
}

}  // namespace frondel
