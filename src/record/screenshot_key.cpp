#include "record/screenshot_key.h"

#include <array>
#include <system_error>

#include "files/atomic_file.h"
#include "record/png_file.h"

namespace frondel {

namespace {

// The 4:3 copy repeats each pixel 5 times across and 6 times down: 1600 x 1200, every pixel of
// the picture the same block, as sharp as the picture itself.
constexpr PixelBlock fourThreeBlock{5, 6};

// Two pictures in one second are told apart by a number: "NAME-2".
std::string unusedName(const std::filesystem::path& folder, const std::string& stem) {
    const auto taken = [&](const std::string& name) {
        std::error_code error;
        return std::filesystem::exists(folder / (name + ".png"), error) ||
               std::filesystem::exists(folder / (name + "-4x3.png"), error);
    };
    std::string name = stem;
    for (int copy = 2; taken(name); ++copy) {
        name = stem + "-" + std::to_string(copy);
    }
    return name;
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
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        throw FileError("cannot make the screenshot folder " + folder_.string() + ": " +
                        error.message());
    }
    const std::string name = unusedName(folder_, screenshotName(local));
    std::vector<std::filesystem::path> written{folder_ / (name + ".png")};
    writeFileAtomically(written.back().string(), encodePng(screen));
    if (fourThreeCopy_) {
        written.push_back(folder_ / (name + "-4x3.png"));
        writeFileAtomically(written.back().string(), encodeEnlargedPng(screen, fourThreeBlock));
    }
    return written;
}

}  // namespace frondel
