#include "display/rows.h"

#include <cstring>

namespace frondel {

namespace {

constexpr int wordPixels = 8;

// Through memcpy, which compiles to a plain load or store: the rows need no alignment.
std::uint64_t load(const std::uint8_t* at) {
    std::uint64_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

void store(std::uint8_t* at, std::uint64_t value) {
    std::memcpy(at, &value, sizeof value);
}

// A row is whole words and one more word that ends with the row. When the width is not a
// multiple of eight that word overlaps the whole one before it: a sprite 14 pixels wide is two
// words a row, not one word and six single pixels. The last word is read and worked out before
// any word of its row is written, so its overlap holds the same pixels as the word before's, and
// the processor never has to read a word that a narrower or shifted store has just half written
// (a stall of a dozen cycles or more, once a row).
void xorWords(std::uint8_t* target, const std::uint8_t* source, std::ptrdiff_t leading,
              std::ptrdiff_t last) {
    const std::uint64_t lastWord = load(target + last) ^ load(source + last);
#pragma GCC unroll 4
    for (std::ptrdiff_t at = 0; at < wordPixels * leading; at += wordPixels) {
        store(target + at, load(target + at) ^ load(source + at));
    }
    store(target + last, lastWord);
}

// The number of leading words fixed at compile time for the widths of sprites, so that a row is
// straight-line code.
template <int Leading>
void xorRowsOf(std::uint8_t* target, std::ptrdiff_t stride, const std::uint8_t* source, int width,
               int height) {
    for (int row = 0; row < height; ++row, target += stride, source += width) {
        xorWords(target, source, Leading, width - wordPixels);
    }
}

}  // namespace

void xorRow(std::uint8_t* target, const std::uint8_t* source, int width) {
    xorRows(target, 0, source, width, 1);
}

void xorRows(std::uint8_t* target, std::ptrdiff_t stride, const std::uint8_t* source, int width,
             int height) {
    if (width < wordPixels) {
        for (int row = 0; row < height; ++row, target += stride, source += width) {
            for (int column = 0; column < width; ++column) {
                target[column] ^= source[column];
            }
        }
        return;
    }
    const int leading = (width - 1) / wordPixels;
    switch (leading) {
        case 0:
            return xorRowsOf<0>(target, stride, source, width, height);
        case 1:
            return xorRowsOf<1>(target, stride, source, width, height);
        case 2:
            return xorRowsOf<2>(target, stride, source, width, height);
        case 3:
            return xorRowsOf<3>(target, stride, source, width, height);
        default:
            for (int row = 0; row < height; ++row, target += stride, source += width) {
                xorWords(target, source, leading, width - wordPixels);
            }
    }
}

}  // namespace frondel
