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

// A row is whole words and, when its width is not a multiple of eight, one more word that ends
// with the row: that word overlaps the last whole one, and the overlap is masked out of it. A
// sprite 14 pixels wide is two words a row, not one word and six single pixels.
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
    const int wholeWords = width / wordPixels;
    const int rest = width % wordPixels;
    const std::uint64_t restMask = rest == 0 ? 0 : ~std::uint64_t{0} << (8 * (wordPixels - rest));
    const int lastWord = width - wordPixels;
    for (int row = 0; row < height; ++row, target += stride, source += width) {
        for (int word = 0; word < wholeWords; ++word) {
            xorWord(target + wordPixels * word, load(source + wordPixels * word));
        }
        xorWord(target + lastWord, load(source + lastWord) & restMask);
    }
}

}  // namespace frondel
