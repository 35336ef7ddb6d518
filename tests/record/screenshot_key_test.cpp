// The screenshot key's pictures: where they go, what they are called, and the 4:3 copy.
#include "record/screenshot_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "files/atomic_file.h"
#include "support/files.h"
#include "support/png.h"
#include "support/programs.h"

namespace frondel {
namespace {

// Saves known screens through ScreenshotKey and looks at the files that appear: their names, their
// pixels and what they leave alone. pattern supplies the screen, and screenshotName gives the
// expected base name from the same time that was passed to save. A second picture of the same
// second gets a number, and a picture and its 4:3 copy share that number. One test runs two
// separate processes against one folder, since a clash between windows cannot be shown by calls
// made one after the other.
Screen pattern() {
    Screen screen;
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        // Neighbours differ by 7 modulo 16. With 320 pixels to a row, 320 * 7 is a multiple of 16,
        // so all rows would be alike without the added row number: pixel 0 is 0, and pixel 320,
        // the first of the next row, is 1. A picture shifted by a row or a column is thus noticed.
        screen.pixels[i] = static_cast<std::uint8_t>((i * 7 + i / screenWidth) % 16);
    }
    return screen;
}

TEST(ScreenshotKey, PicturesOfOneSecondKeepTheirOwnNamesAndTheCopyIsSharp) {
    const testing::TempDir dir;
    // Neither of these two folders exists yet; saving has to create both.
    const std::filesystem::path folder = dir.path() / "Pictures" / "frondel";
    const Screen screen = pattern();
    std::array<std::uint32_t, screenPixels> rgb{};
    toRgb(screen, rgb);
    const std::time_t now = 1'800'000'000;

    const ScreenshotKey key(folder, true);
    const std::vector<std::filesystem::path> first = key.save(screen, now);
    const std::vector<std::filesystem::path> second = key.save(screen, now);
    std::tm local{};
    // The expected name is built from local time too, so the test holds in any time zone.
    localtime_r(&now, &local);
    const std::string name = screenshotName(local);
    // An assertion that stops the test, because the elements of first are used as file names
    // below.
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
            // Each screen pixel becomes a block 5 wide and 6 high, which makes 1600 by 1200 of 320
            // by 200. The copy's pixel at x 7, y 13 must equal column 1, row 2, with no blending
            // at the edges. Differences are counted so that a bad copy gives one failure, not
            // thousands.
            wrong += copy.rgb[y * 1600 + x] != rgb[(y / 6) * screenWidth + x / 5] ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ScreenshotKey, TheNameSaysTheLocalDateAndTime) {
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December. The one-digit hour, minute
    // and second show the padding with zeros.
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 22;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    EXPECT_EQ(screenshotName(local), "frondel-2026-12-22-090507");
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}

// Two windows press the key in one second on a slow disk: the first has written its picture and
// not yet named it when the second saves its own.
TEST(ScreenshotKey, TwoWindowsSavingInOneSecondKeepTwoPictures) {
    const testing::TempDir dir;
    const std::string folder = dir.path().string();
    const std::time_t now = 1'800'000'000;
    testing::HeldProgram first({KEEP_TOOL, "screenshot", folder, std::to_string(now)});
    if (!first.held()) {
        GTEST_SKIP() << "strace cannot hold a program here: " << first.endedWith();
    }
    // Runs to its end while the first program is still held, so the two saves really overlap. The
    // first is released only afterwards and must then find another name instead of replacing a
    // file.
    EXPECT_EQ(testing::runProgram({KEEP_TOOL, "screenshot", folder, std::to_string(now)}), 0);
    EXPECT_EQ(first.release(), 0);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name = screenshotName(local);
    // The exact list also shows that no temporary file is left. The hyphen sorts before the dot,
    // which puts the numbered names first.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{name + "-2-4x3.png", name + "-2.png",
                                                         name + "-4x3.png", name + ".png"}));
}

// A picture's name is taken by nothing else there, a link neither; one whose copy's name is held
// is passed over.
TEST(ScreenshotKey, NamesHeldByLinksAndLeftCopiesArePassedOver) {
    const testing::TempDir dir;
    const std::time_t now = 1'800'000'000;
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name = screenshotName(local);
    // The link's target does not exist, so a check that follows links would take the name as free,
    // and a write through it would create outside.png.
    std::filesystem::create_symlink(dir.file("outside.png"), dir.path() / (name + ".png"));
    // Only the copy's name is taken for number 2. Its picture's name is free, but the pair must
    // share a number, so both move on to 3.
    testing::writeText(dir.file(name + "-2-4x3.png"), "the player's\n");
    const std::vector<std::filesystem::path> saved =
        ScreenshotKey(dir.path(), true).save(pattern(), now);
    EXPECT_EQ(saved,
              (std::vector{dir.path() / (name + "-3.png"), dir.path() / (name + "-3-4x3.png")}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("outside.png")));
    EXPECT_EQ(testing::readText(dir.file(name + "-2-4x3.png")), "the player's\n");
}

TEST(ScreenshotKey, AFolderThatCannotBeMadeIsTold) {
    const testing::TempDir dir;
    // A regular file stands where a parent folder is needed, so the folder cannot be created.
    // Building the key must still succeed; save is what throws.
    std::ofstream(dir.file("file")) << "in the way";
    const ScreenshotKey key(dir.path() / "file" / "frondel", false);
    EXPECT_THROW(key.save(pattern(), 0), FileError);
}

}  // namespace
}  // namespace frondel
