// Bytes written to a descriptor whole, by as many writes as it takes.
#pragma once

#include <string_view>

namespace frondel {

// Writes all of `bytes` to `descriptor`, again after an interruption and after a short write;
// false when a write fails, with errno saying why (EIO for a write that took nothing, which
// would otherwise be tried for ever).
bool writeAll(int descriptor, std::string_view bytes);

}  // namespace frondel
