// The IBM PC 8 x 8 glyphs: eight rows per character code, top row first, leftmost pixel in the
// highest bit. The table is generated at build time from Debian's console fonts.
#pragma once

#include <array>
#include <cstdint>

namespace frondel {

using Glyph = std::array<std::uint8_t, 8>;
using FontTable = std::array<Glyph, 256>;

extern const FontTable fontGlyphs;

}  // namespace frondel
