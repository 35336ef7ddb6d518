// The pictures the window's screenshot key saves: PNG files in the screenshot folder, named by the
// local date and time the key was pressed.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "display/screen.h"

namespace frondel {

class ScreenshotKey {
  public:
    // `folder` is made when the first picture is saved into it.
    ScreenshotKey(std::filesystem::path folder, bool fourThreeCopy)
        : folder_(std::move(folder)), fourThreeCopy_(fourThreeCopy) {}

    // Saves the picture at 320 x 200, and also scaled to 4:3 when asked, under names no earlier
    // picture has; returns the files written. Throws FileError.
    std::vector<std::filesystem::path> save(const Screen& screen, std::time_t now) const;

  private:
    std::filesystem::path folder_;
    bool fourThreeCopy_;
};

// "frondel-2026-12-22-091530": the name of the pictures taken at that local time.
std::string screenshotName(const std::tm& local);

}  // namespace frondel
