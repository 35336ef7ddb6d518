#include "record/png_file.h"

#include <png.h>

#include <array>
#include <cstdint>
#include <vector>

#include "files/atomic_file.h"

namespace frondel {

namespace {

using Picture = std::array<std::uint32_t, std::size_t{screenWidth} * screenHeight>;

std::vector<png_byte> rgbBytes(const Screen& screen, PixelBlock block) {
    Picture picture{};
    toRgb(screen, picture);
    std::vector<png_byte> bytes;
    bytes.reserve(picture.size() * 3 * static_cast<std::size_t>(block.width * block.height));
    for (int y = 0; y < screenHeight * block.height; ++y) {
        const auto row = static_cast<std::size_t>(y / block.height) * screenWidth;
        for (int x = 0; x < screenWidth * block.width; ++x) {
            const std::uint32_t rgb = picture[row + static_cast<std::size_t>(x / block.width)];
            bytes.push_back(static_cast<png_byte>(rgb >> 16));
            bytes.push_back(static_cast<png_byte>(rgb >> 8));
            bytes.push_back(static_cast<png_byte>(rgb));
        }
    }
    return bytes;
}

}  // namespace

std::string encodePng(const Screen& screen) {
    return encodeEnlargedPng(screen, {1, 1});
}

std::string encodeEnlargedPng(const Screen& screen, PixelBlock block) {
    const std::vector<png_byte> rgb = rgbBytes(screen, block);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(screenWidth * block.width);
    image.height = static_cast<png_uint_32>(screenHeight * block.height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) == 0) {
        throw FileError(std::string("cannot encode the picture: ") + image.message);
    }
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr) == 0) {
        throw FileError(std::string("cannot encode the picture: ") + image.message);
    }
    bytes.resize(size);
    return bytes;
}

void writePngFile(const std::string& path, const Screen& screen) {
    writeFileAtomically(path, encodePng(screen));
}

}  // namespace frondel
