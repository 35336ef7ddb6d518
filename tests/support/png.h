// Reading back the pictures the program writes, through libpng, as 0xRRGGBB per pixel.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace frondel::testing {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // empty when the file could not be read as a PNG
};

inline Picture readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
        return {};
    }
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        picture.rgb.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 |
                              bytes[i + 2]);
    }
    return picture;
}

// FNV-1a over the pixels, for pictures kept as checksums.
inline std::uint64_t checksum(const std::vector<std::uint32_t>& rgb) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint32_t pixel : rgb) {
        for (int shift = 16; shift >= 0; shift -= 8) {
            hash = (hash ^ ((pixel >> shift) & 0xFF)) * 1099511628211ULL;
        }
    }
    return hash;
}

}  // namespace frondel::testing
