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

void xorWord(std::uint8_t* target, std::uint64_t pixels) {
    std::uint64_t value = 0;
    std::memcpy(&value, target, sizeof value);
    value ^= pixels;
    std::memcpy(target, &value, sizeof value);
}

}  // namespace

void xorRow(std::uint8_t* target, const std::uint8_t* source, int width) {
    xorRows(target, 0, source, width, 1);
}

namespace {

// `Leading` whole words, then the word that ends the row, `last` pixels in, with `lastMask`
// keeping only its pixels that the leading words did not cover. The number of leading words is
// fixed at compile time for the widths of sprites, so that a row is straight-line code.
template <int Leading>
void xorRowsOf(std::uint8_t* target, std::ptrdiff_t stride, const std::uint8_t* source, int width,
               int height, int last, std::uint64_t lastMask) {
    for (int row = 0; row < height; ++row, target += stride, source += width) {
#pragma GCC unroll 4
        for (std::ptrdiff_t at = 0; at < std::ptrdiff_t{wordPixels} * Leading; at += wordPixels) {
            xorWord(target + at, load(source + at));
        }
        xorWord(target + last, load(source + last) & lastMask);
    }
}

}  // namespace

// A row is whole words and one more word that ends with the row. When the width is not a
// multiple of eight that word overlaps the whole one before it, and the overlap is masked out of
// it: a sprite 14 pixels wide is two words a row, not one word and six single pixels.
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
    const int last = width - wordPixels;
    const int overlap = wordPixels * leading - last;
    const std::uint64_t lastMask = ~std::uint64_t{0} << (8 * overlap);
    switch (leading) {
        case 0:
            return xorRowsOf<0>(target, stride, source, width, height, last, lastMask);
        case 1:
            return xorRowsOf<1>(target, stride, source, width, height, last, lastMask);
        case 2:
            return xorRowsOf<2>(target, stride, source, width, height, last, lastMask);
        case 3:
            return xorRowsOf<3>(target, stride, source, width, height, last, lastMask);
        default:
            for (int row = 0; row < height; ++row, target += stride, source += width) {
                for (std::ptrdiff_t at = 0; at < std::ptrdiff_t{wordPixels} * leading;
                     at += wordPixels) {
                    xorWord(target + at, load(source + at));
                }
                xorWord(target + last, load(source + last) & lastMask);
            }
    }
}

}  // namespace frondel
