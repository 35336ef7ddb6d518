// The screenshot key's pictures: where they go, what they are called, and the 4:3 copy.
#include "record/screenshot_key.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>

#include "files/atomic_file.h"
#include "support/files.h"
#include "support/png.h"

namespace frondel {
namespace {

Screen pattern() {
    Screen screen;
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        screen.pixels[i] = static_cast<std::uint8_t>((i * 7 + i / screenWidth) % 16);
    }
    return screen;
}

TEST(ScreenshotKey, PicturesOfOneSecondKeepTheirOwnNamesAndTheCopyIsSharp) {
    const testing::TempDir dir;
    const std::filesystem::path folder = dir.path() / "Pictures" / "frondel";
    const Screen screen = pattern();
    std::array<std::uint32_t, screenPixels> rgb{};
    toRgb(screen, rgb);
    const std::time_t now = 1'800'000'000;

    const ScreenshotKey key(folder, true);
    const std::vector<std::filesystem::path> first = key.save(screen, now);
    const std::vector<std::filesystem::path> second = key.save(screen, now);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name = screenshotName(local);
    ASSERT_EQ(first, (std::vector{folder / (name + ".png"), folder / (name + "-4x3.png")}));
    ASSERT_EQ(second, (std::vector{folder / (name + "-2.png"), folder / (name + "-2-4x3.png")}));

    const testing::Picture picture = testing::readPng(first[0].string());
    EXPECT_EQ(picture.width, screenWidth);
    EXPECT_EQ(picture.rgb, std::vector(rgb.begin(), rgb.end()));
    const testing::Picture copy = testing::readPng(first[1].string());
    ASSERT_EQ(copy.width, 1600);
    ASSERT_EQ(copy.height, 1200);
    int wrong = 0;
    for (std::size_t y = 0; y < 1200; ++y) {
        for (std::size_t x = 0; x < 1600; ++x) {
            wrong += copy.rgb[y * 1600 + x] != rgb[(y / 6) * screenWidth + x / 5] ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ScreenshotKey, TheNameSaysTheLocalDateAndTime) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 22;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    EXPECT_EQ(screenshotName(local), "frondel-2026-12-22-090507");
}

TEST(ScreenshotKey, AFolderThatCannotBeMadeIsTold) {
    const testing::TempDir dir;
    std::ofstream(dir.file("file")) << "in the way";
    const ScreenshotKey key(dir.path() / "file" / "frondel", false);
    EXPECT_THROW(key.save(pattern(), 0), FileError);
}

}  // namespace
}  // namespace frondel
