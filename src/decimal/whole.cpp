/*
 * Turns text into a bounded integer with std::from_chars, behind stricter checks of its own.
 */
#include "decimal/whole.h"

#include <algorithm>
#include <charconv>

namespace frondel {

std::optional<std::int64_t> strictDecimal(std::string_view text, std::int64_t low,
                                          std::int64_t high) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // std::from_chars alone would accept "-5"; empty text passes this test and is refused through
    // the conversion's error instead.
    const bool digitsOnly =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (!digitsOnly || error != std::errc{} || stop != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace frondel
