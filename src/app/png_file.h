// Pictures of the screen as PNG files: 320 x 200 RGB, as shown through the current palette.
#pragma once

#include <string>

#include "display/screen.h"

namespace frondel {

// The PNG file's bytes. Throws FileError if the image cannot be encoded.
std::string encodePng(const Screen& screen);

// Atomically; throws FileError.
void writePngFile(const std::string& path, const Screen& screen);

}  // namespace frondel
