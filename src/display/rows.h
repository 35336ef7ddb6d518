// Runs of pixels in a row, worked eight at a time: the inner loop of sprite blocks, and of the
// checks that take the figures off a picture.
#pragma once

#include <cstdint>

namespace frondel {

// Exclusive-or of `width` pixels of `source` onto `target`.
void xorRow(std::uint8_t* target, const std::uint8_t* source, int width);

}  // namespace frondel
