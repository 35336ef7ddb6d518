// The program's own small text files (the settings, the desktop's user-dirs.dirs, the best
// score), read whatever lies in their place: opened without blocking, since a FIFO would wait
// for a writer for ever; taken only when a regular file, since a device such as /dev/zero never
// ends; and read only up to a bound, so that a huge file costs no time or memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace frondel {

struct SmallFile {
    bool exists = false;  // false: nothing there (a link to nothing is something)
    std::string text;     // the whole file, when there is no problem
    std::string problem;  // why it cannot be taken: "a FIFO, not a file", "larger than 64 KiB"
};

// A settings file may be a link the player made; in the program's own data folders a link is
// never followed, so that nothing there reads or writes outside them.
enum class Links { follow, refuse };

SmallFile readSmallFile(const std::filesystem::path& path, std::size_t maxBytes,
                        Links links = Links::follow);

}  // namespace frondel
