// Writes the game's icon for the desktop: the bomber as the game itself builds it, enlarged by
// repeating pixels to the largest whole multiple that fits, centred on a transparent square.
// Usage: frondel_make_icon SIZE FILE.png
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/icon.h"

int main(int argc, char** argv) {
    const int size = argc == 3 ? static_cast<int>(std::strtol(argv[1], nullptr, 10)) : 0;
    if (size < 32) {
        std::cerr << "usage: frondel_make_icon SIZE FILE.png  (SIZE at least 32)\n";
        return 2;
    }
    const frondel::WindowIcon icon = frondel::bomberIcon(size);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB as little-endian bytes
    if (png_image_write_to_file(&image, argv[2], 0, icon.argb.data(), 0, nullptr) == 0) {
        std::cerr << "frondel_make_icon: cannot write " << argv[2] << ": " << image.message << "\n";
        return 1;
    }
    return 0;
}
