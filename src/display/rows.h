// Runs of pixels in a row, worked eight at a time: the inner loop of sprite blocks, and of the
// checks that take the figures off a picture.
#pragma once

#include <cstddef>
#include <cstdint>

namespace frondel {

// Exclusive-or of `width` pixels of `source` onto `target`.
void xorRow(std::uint8_t* target, const std::uint8_t* source, int width);

// Exclusive-or of `height` rows of `width` pixels, one after another in `source`, onto rows
// `stride` pixels apart from `target` on.
void xorRows(std::uint8_t* target, std::ptrdiff_t stride, const std::uint8_t* source, int width,
             int height);

}  // namespace frondel
