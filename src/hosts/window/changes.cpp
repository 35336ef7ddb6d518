/*
 * Each call compares the screen with a stored copy of the previous one, then makes it the next
 * baseline.
 */
#include "hosts/window/changes.h"

#include <cstring>

namespace frondel::window {

bool ShownScreen::rowDiffers(const Screen& screen, int row) const {
    const std::size_t start = Screen::index(0, row);
    return std::memcmp(&screen.pixels[start], &shown_.pixels[start], screenWidth) != 0;
}

const std::vector<RowSpan>& ShownScreen::changedRows(const Screen& screen) {
    changed_.clear();
    // Under a new palette equal colour numbers can look different, which comparing rows would
    // miss.
    if (!known_ || screen.palette != shown_.palette) {
        changed_.push_back({0, screenHeight - 1});
    } else {
        for (int row = 0; row < screenHeight; ++row) {
            if (!rowDiffers(screen, row)) {
                continue;
            }
            // Differing rows 3, 4 and 7 become {3, 4} and {7, 7}.
            if (!changed_.empty() && changed_.back().last == row - 1) {
                changed_.back().last = row;
            } else {
                changed_.push_back({row, row});
            }
        }
    }
    shown_ = screen;
    known_ = true;
    // The next call overwrites this list.
    return changed_;
}

}  // namespace frondel::window
