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

}  // namespace

void xorRow(std::uint8_t* target, const std::uint8_t* source, int width) {
    int column = 0;
    for (; column + wordPixels <= width; column += wordPixels) {
        store(target + column, load(target + column) ^ load(source + column));
    }
    for (; column < width; ++column) {
        target[column] ^= source[column];
    }
}

}  // namespace frondel
