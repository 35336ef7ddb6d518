// Pictures of the screen as PNG files: 320 x 200 RGB, as shown through the current palette.
#pragma once

#include <string>

#include "display/screen.h"

namespace frondel {

// The PNG file's bytes.
std::string encodePng(const Screen& screen);

// How large each pixel of the screen is in an enlarged picture.
struct PixelBlock {
    int width = 1;
    int height = 1;
};

// The PNG file's bytes of the picture enlarged, each pixel of the screen a block of `block`.
std::string encodeEnlargedPng(const Screen& screen, PixelBlock block);

// Atomically; throws FileError.
void writePngFile(const std::string& path, const Screen& screen);

}  // namespace frondel
