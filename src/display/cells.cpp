// A text cell painted from the PC font: the pixel loop of printing, apart from the cursor and the
// Ctrl+Break mark that printing also works with.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "display/costs.h"
#include "display/display.h"
#include "display/font.h"

namespace frondel {

namespace {

// Each glyph row's bits spread into one byte each, as the row's eight pixels lie in memory: the
// leftmost pixel (the highest bit) in the lowest-addressed byte. Worked out once for the whole
// font, two rows to a 16-byte vector, so that two rows of a cell are one load, one mask and two
// stores.
static_assert(std::endian::native == std::endian::little);
using TwoRows = std::uint64_t __attribute__((vector_size(16)));
constexpr int rowPairs = cellSize / 2;
struct CellMasks {
    TwoRows pairs[rowPairs];
};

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
        const Glyph& glyph = fontGlyphs[character];
        for (std::size_t pair = 0; pair < rowPairs; ++pair) {
            masks[character].pairs[pair] =
                TwoRows{spreadBits(glyph[2 * pair]), spreadBits(glyph[2 * pair + 1])};
        }
    }
    return masks;
}();

}  // namespace

namespace {

// The whole cell is painted: the glyph in the foreground colour, the rest in colour 0.
void paintCell(std::uint8_t* cell, const CellMasks& masks, TwoRows ink) {
    // Unrolled: at -O2 the loop stays a loop, which costs twice the work of its body.
#pragma GCC unroll 4
    for (std::size_t pair = 0; pair < rowPairs; ++pair) {
        const TwoRows pixels = masks.pairs[pair] & ink;
        const std::uint64_t upper = pixels[0];
        const std::uint64_t lower = pixels[1];
        std::memcpy(cell + 2 * pair * screenWidth, &upper, sizeof upper);
        std::memcpy(cell + (2 * pair + 1) * screenWidth, &lower, sizeof lower);
    }
}

}  // namespace

// The cells of `run`, from the cursor on in its row, each as its character's time is spent, and
// the cursor past them. The cells' rows are marked at the end of the print, or at a pace step
// within it.
void Display::paintCells(std::string_view run) {
    std::uint8_t* cell =
        &screen_
             .pixels[Screen::index(cellSize * (cursor_.column - 1), cellSize * (cursor_.row - 1))];
    const auto inkByte = static_cast<std::uint64_t>(foreground_);
    const TwoRows ink = TwoRows{inkByte, inkByte} * 0x0101010101010101ULL;
    const std::uint32_t rowBit = 1U << (cursor_.row - 1);
    const auto length = static_cast<std::int64_t>(run.size());
    cursor_.column += static_cast<int>(length);
    if (virtualTime_ns_ + length * costs::character_ns < nextPace_ns_) {
        // No pace step falls within the run, so its time can pass at once.
        virtualTime_ns_ += length * costs::character_ns;
        for (const char character : run) {
            paintCell(cell, fontMasks[static_cast<unsigned char>(character)], ink);
            cell += cellSize;
        }
        unmarkedTextRows_ |= rowBit;
        return;
    }
    for (const char character : run) {
        spend(costs::character_ns);
        paintCell(cell, fontMasks[static_cast<unsigned char>(character)], ink);
        unmarkedTextRows_ |= rowBit;
        cell += cellSize;
    }
}

}  // namespace frondel
