// Output files that appear whole or not at all: written to a temporary file in the same directory,
// flushed to the disk, then renamed into place, so no end of the program leaves half a file.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace frondel {

// A file that cannot be read or written; the message names the file and the reason.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws FileError.
void writeFileAtomically(const std::string& path, std::string_view contents);

// Makes sure `path` can be written later, so that a typo in a path is found before a game is
// played rather than after. Throws FileError.
void checkWritable(const std::string& path);

}  // namespace frondel
