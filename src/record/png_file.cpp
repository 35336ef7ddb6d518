// PNG files of the picture, the same bytes in every build: 8-bit RGB rows, unfiltered, in a zlib
// stream of record/deflate.h.
#include "record/png_file.h"

#include <array>
#include <cstdint>

#include "files/atomic_file.h"
#include "record/deflate.h"

namespace frondel {

namespace {

constexpr std::size_t rgbBytes = 3;

// Starting at `from` lets putChunk take the checksum over the end of the file built so far,
// without copying it.
std::uint32_t crc32(const std::string& bytes, std::size_t from) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < entries.size(); ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) {
                // One step for each bit of the byte, lowest first; the table spares the loop below
                // these eight steps for every byte.
                c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc = table[(crc ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>(value >> shift));
    }
}

// The length counts the data alone, while the checksum covers the type and the data: `start` is
// therefore taken after the length is written. `type` must be four letters.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out += type;
    out += data;
    putBigEndian(out, crc32(out, start));
}

// Each row a filter byte (none), then the pixels of the screen, each a block of `block`.
std::string scanlines(const Screen& screen, PixelBlock block) {
    std::array<std::uint32_t, screenPixels> picture{};
    toRgb(screen, picture);
    const std::size_t width = std::size_t{screenWidth} * static_cast<std::size_t>(block.width);
    std::string rows;
    rows.reserve((1 + width * rgbBytes) * screenHeight * static_cast<std::size_t>(block.height));
    for (int y = 0; y < screenHeight * block.height; ++y) {
        rows.push_back(0);
        // Dividing repeats the rows: with blocks 3 high, y from 0 to 2 reads row 0 and y = 3 reads
        // row 1. The columns repeat the same way.
        const auto row = static_cast<std::size_t>(y / block.height) * screenWidth;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t rgb = picture[row + x / static_cast<std::size_t>(block.width)];
            // Red sits in the highest of the three bytes and goes first.
            for (int shift = 16; shift >= 0; shift -= 8) {
                rows.push_back(static_cast<char>(rgb >> shift));
            }
        }
    }
    return rows;
}

}  // namespace

std::string encodePng(const Screen& screen) {
    return encodeEnlargedPng(screen, {1, 1});
}

std::string encodeEnlargedPng(const Screen& screen, PixelBlock block) {
    const auto width = static_cast<std::uint32_t>(screenWidth * block.width);
    const auto height = static_cast<std::uint32_t>(screenHeight * block.height);
    std::string header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    // The braces make a string of five bytes, zeros included; a plain literal would end at its
    // first zero.
    header += std::string{8, 2, 0, 0, 0};  // 8 bits a sample, RGB, deflate, no filter, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    // The distances must agree with scanlines: 3 bytes to the pixel on the left, and 1 + 320 * 3 =
    // 961 to the row above for a picture not enlarged. In blocks 35 wide a row takes 33601 bytes,
    // beyond deflate's reach, so only the pixel on the left is matched.
    putChunk(png, "IDAT", zlibStream(scanlines(screen, block), 1 + width * rgbBytes, rgbBytes));
    putChunk(png, "IEND", "");
    return png;
}

void writePngFile(const std::string& path, const Screen& screen) {
    writeFileAtomically(path, encodePng(screen));
}

}  // namespace frondel
