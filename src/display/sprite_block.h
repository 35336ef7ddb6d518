// A captured rectangle of colour numbers, put on the screen by exclusive-or.
#pragma once

#include <cstdint>
#include <vector>

namespace frondel {

struct SpriteBlock {
    // Bytes the game reserved for the block; a capture must fit in them.
    int storage_bytes = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width x height colour numbers, row by row

    // Storage for an array of 4-byte elements indexed 0 to highestIndex.
    static SpriteBlock reserve(int highestIndex) {
        SpriteBlock block;
        block.storage_bytes = 4 * (highestIndex + 1);
        return block;
    }
};

// The room a block of w x h pixels needs: a 4-byte header and four bit planes per row.
constexpr int blockBytesNeeded(int width, int height) {
    return 4 + 4 * height * ((width + 7) / 8);
}

}  // namespace frondel
