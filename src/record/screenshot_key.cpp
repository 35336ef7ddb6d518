#include "record/screenshot_key.h"

#include <array>
#include <optional>

#include "files/atomic_file.h"
#include "files/folder_calls.h"
#include "record/png_file.h"

namespace frondel {

namespace {

// The 4:3 copy repeats each pixel 5 times across and 6 times down: 1600 x 1200, every pixel of
// the picture the same block, as sharp as the picture itself.
constexpr PixelBlock fourThreeBlock{5, 6};
// Pictures in one second: more than a player's windows ever save.
constexpr int mostInASecond = 1000;

// Two pictures in one second are told apart by a number: "NAME-2".
std::string numbered(const std::string& stem, int number) {
    return number == 1 ? stem : stem + "-" + std::to_string(number);
}

}  // namespace

std::string screenshotName(const std::tm& local) {
    std::array<char, 32> text{};
    const std::size_t length =
        std::strftime(text.data(), text.size(), "frondel-%Y-%m-%d-%H%M%S", &local);
    return {text.data(), length};
}

std::vector<std::filesystem::path> ScreenshotKey::save(const Screen& screen,
                                                       std::time_t now) const {
    std::tm local{};
    localtime_r(&now, &local);
    if (const std::string why = makeFolders(folder_.string()); !why.empty()) {
        throw FileError("cannot make the screenshot folder " + folder_.string() + ": " + why);
    }
    removeLeftTemporaryFiles(folder_);
    // A name is taken with the picture itself, so that two windows saving in one second keep
    // two pictures; one whose 4:3 copy's name is held by a file left there is passed over.
    const std::string stem = screenshotName(local);
    int number = 0;
    const auto nextName = [&](int) -> std::optional<std::string> {
        if (number >= mostInASecond) {
            return std::nullopt;
        }
        do {
            ++number;
        } while (fourThreeCopy_ &&
                 lookUp((folder_ / (numbered(stem, number) + "-4x3.png")).string()) == 0);
        return numbered(stem, number) + ".png";
    };
    std::vector<std::filesystem::path> written{writeNewFile(folder_, nextName, encodePng(screen))};
    if (fourThreeCopy_) {
        const std::string copy = numbered(stem, number) + "-4x3.png";
        written.push_back(writeNewFile(
            folder_, [&](int choice) { return choice == 1 ? std::optional(copy) : std::nullopt; },
            encodeEnlargedPng(screen, fourThreeBlock)));
    }
    return written;
}

}  // namespace frondel
