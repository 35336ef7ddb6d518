// Writes the game's icons for the desktop: the bomber as the game itself builds it, as a PNG of
// SIZE pixels or as a scalable SVG picture.
// Usage: frondel_make_icon SIZE FILE.png | frondel_make_icon scalable FILE.svg
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "runner/icon.h"

namespace {

int writePng(int size, const char* path) {
    const frondel::WindowIcon icon = frondel::bomberIcon(size);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB as little-endian bytes
    if (png_image_write_to_file(&image, path, 0, icon.argb.data(), 0, nullptr) == 0) {
        std::cerr << "frondel_make_icon: cannot write " << path << ": " << image.message << "\n";
        return 1;
    }
    return 0;
}

int writeSvg(const char* path) {
    std::ofstream file(path, std::ios::binary);
    file << frondel::bomberSvg();
    if (!file.flush()) {
        std::cerr << "frondel_make_icon: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "scalable") {
        return writeSvg(argv[2]);
    }
    const int size = argc == 3 ? static_cast<int>(std::strtol(argv[1], nullptr, 10)) : 0;
    if (size < 16) {
        std::cerr << "usage: frondel_make_icon SIZE FILE.png  (SIZE at least 16)\n"
                     "       frondel_make_icon scalable FILE.svg\n";
        return 2;
    }
    return writePng(size, argv[2]);
}
