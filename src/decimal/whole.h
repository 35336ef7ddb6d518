// Whole numbers as the command line and replay files write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace frondel {

// The number `text` writes in decimal digits alone, if it lies from low to high. A sign, a blank,
// a fraction, another base or an empty text is no number: the files and options take one
// spelling of each value.
std::optional<std::int64_t> strictDecimal(std::string_view text, std::int64_t low,
                                          std::int64_t high);

}  // namespace frondel
