// A zlib stream (RFC 1950, 1951) for the rows of a PNG file: one block of the fixed Huffman codes,
// matching only the byte strings that pictures repeat, the pixel to the left and the row above.
// Pictures of the game, flat colours enlarged by whole pixels, shrink to a few kilobytes.
#pragma once

#include <cstddef>
#include <string>

namespace frondel {

// `rowBytes` is the length of a row with its filter byte, the distance to the byte above; `pixel`
// the bytes a pixel takes.
std::string zlibStream(const std::string& data, std::size_t rowBytes, std::size_t pixel);

}  // namespace frondel
