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

// Each glyph row's bits spread into one byte each, as the row's eight pixels lie in memory: the
// leftmost pixel (the highest bit) in the lowest-addressed byte. Worked out once for the whole
// font, so that a row of a cell is one load, one mask and one store.
static_assert(std::endian::native == std::endian::little);
using CellMasks = std::array<std::uint64_t, cellSize>;

std::uint64_t spreadBits(std::uint8_t bits) {
    std::uint64_t mask = 0;
    for (int column = 0; column < cellSize; ++column) {
        if ((bits & (0x80U >> column)) != 0) {
            mask |= std::uint64_t{0xFF} << (8 * column);
        }
    }
    return mask;
}

const std::array<CellMasks, 256> fontMasks = [] {
    std::array<CellMasks, 256> masks{};
    for (std::size_t character = 0; character < masks.size(); ++character) {
        for (std::size_t row = 0; row < cellSize; ++row) {
            masks[character][row] = spreadBits(fontGlyphs[character][row]);
        }
    }
    return masks;
}();

}  // namespace

// The whole cell is painted: the glyph in the foreground colour, the rest in colour 0. Each
// glyph row becomes its eight pixels at once. The cell's rows are marked at the end of the print.
void Display::paintCell(unsigned char character) {
    const CellMasks& masks = fontMasks[character];
    std::uint8_t* const cell =
        &screen_
             .pixels[Screen::index(cellSize * (cursor_.column - 1), cellSize * (cursor_.row - 1))];
    const std::uint64_t ink = 0x0101010101010101ULL * static_cast<std::uint64_t>(foreground_);
    // Unrolled: at -O2 the loop stays a loop, which costs twice the work of its body.
#pragma GCC unroll 8
    for (std::size_t row = 0; row < cellSize; ++row) {
        const std::uint64_t pixels = masks[row] & ink;
        std::memcpy(cell + row * screenWidth, &pixels, sizeof pixels);
    }
    unmarkedTextRows_ |= 1U << (cursor_.row - 1);
}

}  // namespace frondel
