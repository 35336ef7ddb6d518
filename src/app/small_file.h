// The program's own small files (the best score), read so that whatever lies in their place
// cannot stall or swamp the game: never through a link, never blocking, never more than a bound.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace frondel {

// The bytes of the regular file at `path`, or nothing when there is no file there. Throws
// FileError for a file that is there but cannot be read: a link, a named pipe, a device, one
// this user may not read or one longer than `mostBytes`.
std::optional<std::string> readSmallFile(const std::string& path, std::size_t mostBytes);

}  // namespace frondel
