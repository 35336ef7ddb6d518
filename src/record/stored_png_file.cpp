// PNG files without libpng: the rows go into stored (uncompressed) deflate blocks, which every
// PNG reader takes. A 320 x 200 picture is some 190 KB this way, small enough for what the
// command line under node writes.
#include <array>
#include <cstdint>

#include "files/atomic_file.h"
#include "record/png_file.h"

namespace frondel {

namespace {

constexpr std::size_t rowBytes = 1 + std::size_t{screenWidth} * 3;  // filter byte, then RGB
// A stored block gives its length in 16 bits. A picture of 200 rows of 961 bytes is 192,200 bytes,
// so it takes three blocks: 65535, 65535 and 61130.
constexpr std::size_t largestStoredBlock = 65535;

// The CRC-32 that PNG asks for, over the bytes from `from` to the end, one table entry a byte. The
// table is built once, on the first call.
std::uint32_t crc32(const std::string& bytes, std::size_t from) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < entries.size(); ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) {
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

std::uint32_t adler32(const std::string& bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        // Both sums are reduced at each byte, so they stay below 65521: neither can overflow, and
        // each fits its 16-bit half of the result.
        a = (a + static_cast<std::uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>(value >> shift));
    }
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written: a chunk's CRC covers its type and data but not its
    // length.
    const std::size_t start = out.size();
    out += type;
    out += data;
    putBigEndian(out, crc32(out, start));
}

std::string scanlines(const Screen& screen) {
    std::array<std::uint32_t, screenPixels> picture{};
    toRgb(screen, picture);
    std::string rows;
    rows.reserve(rowBytes * screenHeight);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        if (i % screenWidth == 0) {
            rows.push_back(0);  // no filter
        }
        for (int shift = 16; shift >= 0; shift -= 8) {
            rows.push_back(static_cast<char>(picture[i] >> shift));
        }
    }
    return rows;
}

// A zlib stream of stored blocks.
std::string stored(const std::string& data) {
    // The zlib header: deflate with a 32 KB window. Its two bytes read as one number, 0x7801, must
    // be a multiple of 31, and are: 31 x 991.
    std::string out = "\x78\x01";
    for (std::size_t at = 0; at < data.size(); at += largestStoredBlock) {
        const std::size_t length = std::min(largestStoredBlock, data.size() - at);
        out.push_back(at + length == data.size() ? 1 : 0);  // the last block says so
        // The length goes low byte first, then its complement the same way: 61130 is 0xEECA,
        // written CA EE 35 11.
        out.push_back(static_cast<char>(length & 0xFF));
        out.push_back(static_cast<char>(length >> 8));
        out.push_back(static_cast<char>(~length & 0xFF));
        out.push_back(static_cast<char>((~length >> 8) & 0xFF));
        out.append(data, at, length);
    }
    // The checksum is of the data before it was cut into blocks, and goes high byte first, unlike
    // the block lengths.
    putBigEndian(out, adler32(data));
    return out;
}

}  // namespace

std::string encodePng(const Screen& screen) {
    std::string header;
    putBigEndian(header, screenWidth);
    putBigEndian(header, screenHeight);
    // The braces make a string of exactly five characters; appended as a C string, it would end at
    // the first zero.
    header += std::string{8, 2, 0, 0, 0};  // 8 bits a sample, RGB, deflate, no filter, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", stored(scanlines(screen)));
    putChunk(png, "IEND", "");
    return png;
}

void writePngFile(const std::string& path, const Screen& screen) {
    writeFileAtomically(path, encodePng(screen));
}

}  // namespace frondel
