// Typed text as the PC's character codes (code page 437).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace frondel::live {

// The PC's character code for a Unicode character, when the PC has that character: the window
// and the page both type characters with it.
std::optional<std::uint8_t> pcCharacterCode(char32_t character);

// The character codes of UTF-8 text, in order; characters the PC lacks are left out.
std::vector<std::uint8_t> typedCodes(std::string_view utf8);

}  // namespace frondel::live
