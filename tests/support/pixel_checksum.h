// A picture's colour numbers as one number, for tests that pin a whole picture worked out once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "display/screen.h"

namespace frondel::testing {

// FNV-1a (64 bits) over the colour numbers, row by row from the left of row `firstRow` down.
inline std::uint64_t pixelChecksum(const Screen& screen, int firstRow = 0) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::size_t i = Screen::index(0, firstRow); i < screen.pixels.size(); ++i) {
        hash = (hash ^ screen.pixels[i]) * 1099511628211ULL;
    }
    return hash;
}

}  // namespace frondel::testing
