// The zlib stream of PNG rows, read back by zlib itself.
#include "record/deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace frondel {
namespace {

std::string inflated(const std::string& stream, std::size_t size) {
    std::string out(size + 1, '\0');  // room for one byte too many, which must stay unused
    uLongf length = out.size();
    const int status = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                                  reinterpret_cast<const Bytef*>(stream.data()), stream.size());
    EXPECT_EQ(status, Z_OK);
    out.resize(length);
    return out;
}

struct Case {
    const char* name;
    std::string data;
    std::size_t rowBytes;
};

std::string repeated(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += part;
    }
    return out;
}

class Deflate : public ::testing::TestWithParam<Case> {};

TEST_P(Deflate, ZlibReadsBackTheBytes) {
    const Case& c = GetParam();
    EXPECT_EQ(inflated(zlibStream(c.data, c.rowBytes, 3), c.data.size()), c.data);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, Deflate,
    ::testing::Values(
        Case{"Empty", "", 7}, Case{"OneByte", "x", 7},
        Case{"EveryByteOnce",
             [] {
                 std::string all;
                 for (int byte = 0; byte < 256; ++byte) {
                     all.push_back(static_cast<char>(byte));
                 }
                 return all;
             }(),
             7},
        // Runs of one pixel longer than the longest match, and lengths at each code's edges.
        Case{"LongRun", repeated("\x01\x02\x03", 1000), 7},
        Case{"RunOfFourPixels", std::string(1, '\0') + repeated("abc", 4) + "xy", 7},
        Case{"RowsRepeated", repeated(std::string(1, '\0') + "0123456789abcdefghijklmnopq", 40),
             28},
        // The row above farther than the farthest match a stream may make.
        Case{"RowsFartherThanTheWindow", repeated(std::string(40000, 'r') + "zz", 3), 40002}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(Deflate, AFlatPictureShrinksToAHundredthOfItsRows) {
    // A 1600 x 1200 picture of one colour with a filter byte a row: 5,761,200 bytes of rows. A
    // match of the longest length, 258 bytes, costs 13 bits (8 for its length, 5 for its
    // distance): some 22,300 of them make 36 KB.
    const std::size_t rowBytes = 1 + 1600 * 3;
    const std::string rows =
        repeated(std::string(1, '\0') + repeated(std::string{0x20, 0x40, 0x60}, 1600), 1200);
    EXPECT_LT(zlibStream(rows, rowBytes, 3).size(), 40'000U);
}

}  // namespace
}  // namespace frondel
