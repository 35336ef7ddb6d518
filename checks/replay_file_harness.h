// Any bytes as a replay file's text: the parser must give a replay or one clear error, never a
// crash, a hang or a huge allocation. The fuzzer and the regression test of its corpus share it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace frondel {

// What went wrong parsing the bytes, or nothing. A refusal is not a problem; a refusal without
// a message, a replay out of poll order, or one that does not come back the same once written
// out and read again is.
std::optional<std::string> checkReplayText(std::span<const std::uint8_t> bytes);

}  // namespace frondel
