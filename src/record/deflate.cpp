/*
 * Packs a byte string into a zlib stream in one forward pass, keeping no table of earlier strings.
 * At each position zlibStream measures the repeats at its two given distances and sends the longer
 * as a match, or the byte itself as a literal. Both go through the code tables into BitWriter,
 * which gathers bits into bytes of the output. The last, part-filled byte must be flushed before
 * the checksum is appended.
 */
#include "record/deflate.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace frondel {

namespace {

constexpr std::size_t shortestMatch = 3;
constexpr std::size_t longestMatch = 258;
constexpr std::size_t farthestMatch = 32768;

// The lengths and distances that start each code, and the extra bits after it (RFC 1951, 3.2.5).
constexpr std::array<std::uint16_t, 29> lengthStarts{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                     15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                     67, 83, 99, 115, 131, 163, 195, 227, 258};
// Entry for entry with lengthStarts: length 12 falls under the start 11, whose one extra bit holds
// 12 - 11 = 1. The last code stands for 258 alone and needs none.
constexpr std::array<std::uint8_t, 29> lengthExtraBits{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> distanceStarts{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> distanceExtraBits{0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class BitWriter {
  public:
    explicit BitWriter(std::string& out) : out_(out) {}

    // Values go in from their lowest bit.
    void put(std::uint32_t value, int bits) {
        for (int bit = 0; bit < bits; ++bit) {
            putBit((value >> bit) & 1U);
        }
    }

    // Huffman codes go in from their highest bit.
    void putCode(std::uint32_t code, int bits) {
        for (int bit = bits - 1; bit >= 0; --bit) {
            putBit((code >> bit) & 1U);
        }
    }

    // Zero bits fill the rest of a part-filled byte; on a byte boundary nothing is written. putBit
    // sends its full bytes through here too, which keeps used_ below 8 for the next shift.
    void flush() {
        if (used_ > 0) {
            out_.push_back(static_cast<char>(pending_));
            pending_ = 0;
            used_ = 0;
        }
    }

  private:
    void putBit(std::uint32_t bit) {
        pending_ = static_cast<std::uint8_t>(pending_ | bit << used_);
        if (++used_ == 8) {
            flush();
        }
    }

    std::string& out_;
    std::uint8_t pending_ = 0;
    int used_ = 0;
};

// The fixed literal and length codes (RFC 1951, 3.2.6).
void putSymbol(BitWriter& bits, unsigned symbol) {
    // The four ranges differ in code length, so value and length must change together: symbol 200
    // goes out as 0x190 + 56 in 9 bits, symbol 265 as 9 in 7 bits.
    if (symbol < 144) {
        bits.putCode(0x30 + symbol, 8);
    } else if (symbol < 256) {
        bits.putCode(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        bits.putCode(symbol - 256, 7);
    } else {
        bits.putCode(0xC0 + symbol - 280, 8);
    }
}

// The index of the last start not above `value`.
template <std::size_t n>
std::size_t codeOf(const std::array<std::uint16_t, n>& starts, std::size_t value) {
    // `value` must not be below the first start, or the subtraction would wrap. Distance 961 lies
    // between the starts 769 and 1025, which gives index 19.
    return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), value) -
                                    starts.begin()) -
           1;
}

void putMatch(BitWriter& bits, std::size_t length, std::size_t distance) {
    const std::size_t lengthCode = codeOf(lengthStarts, length);
    putSymbol(bits, static_cast<unsigned>(257 + lengthCode));
    bits.put(static_cast<std::uint32_t>(length - lengthStarts[lengthCode]),
             lengthExtraBits[lengthCode]);
    // Distance 961 has code 19 and the remainder 961 - 769 = 192, sent in that code's 8 extra
    // bits.
    const std::size_t distanceCode = codeOf(distanceStarts, distance);
    bits.putCode(static_cast<std::uint32_t>(distanceCode), 5);
    bits.put(static_cast<std::uint32_t>(distance - distanceStarts[distanceCode]),
             distanceExtraBits[distanceCode]);
}

std::size_t matchLength(const std::string& data, std::size_t at, std::size_t distance) {
    if (distance == 0 || distance > at || distance > farthestMatch) {
        return 0;
    }
    const std::size_t most = std::min(longestMatch, data.size() - at);
    std::size_t length = 0;
    // The match may run past `at` into the bytes it is itself producing, as deflate allows: in
    // "aaaaaa" at 1 with distance 1 it is 5 long. That is how a run of one colour becomes a few
    // matches.
    while (length < most && data[at + length] == data[at + length - distance]) {
        ++length;
    }
    return length;
}

std::uint32_t adler32(const std::string& bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        // Reducing at each step keeps both sums below 65521, so each fits its 16 bits of the
        // result. Empty data gives 1.
        a = (a + static_cast<std::uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

}  // namespace

std::string zlibStream(const std::string& data, std::size_t rowBytes, std::size_t pixel) {
    std::string out = "\x78\x01";
    BitWriter bits(out);
    bits.put(1, 1);  // the last block
    bits.put(1, 2);  // of the fixed codes
    for (std::size_t at = 0; at < data.size();) {
        const std::size_t left = matchLength(data, at, pixel);
        const std::size_t above = matchLength(data, at, rowBytes);
        // A tie goes to the pixel's distance. When neither matches, the value is not used.
        const std::size_t distance = above > left ? rowBytes : pixel;
        const std::size_t length = std::max(left, above);
        if (length >= shortestMatch) {
            putMatch(bits, length, distance);
            at += length;
        } else {
            // Through an unsigned byte, since a negative char would become a huge symbol.
            putSymbol(bits, static_cast<std::uint8_t>(data[at]));
            ++at;
        }
    }
    putSymbol(bits, 256);  // the block's end
    bits.flush();
    const std::uint32_t check = adler32(data);
    // The checksum is of the unpacked data and goes highest byte first, unlike the bits before it.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>(check >> shift));
    }
    return out;
}

}  // namespace frondel
