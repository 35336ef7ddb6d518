/*
 * Finds which rows of a picture differ from the one handed in before, and keeps a copy to compare
 * the next with. The spans returned live in this object and are overwritten by the next call.
 */
#include "hosts/window/changed_rows.h"

#include <cstring>

namespace frondel::window {

// Compares pixel values, not colours, so a change of palette has to be tested apart.
bool ShownScreen::rowDiffers(const Screen& screen, int row) const {
    const std::size_t start = Screen::index(0, row);
    return std::memcmp(&screen.pixels[start], &shown_.pixels[start], screenWidth) != 0;
}

// Rows must come in rising order for neighbours to join: 3, 4, 7 give {3, 4} and {7, 7}, both ends
// included.
void ShownScreen::add(int row) {
    if (!changed_.empty() && changed_.back().last == row - 1) {
        changed_.back().last = row;
    } else {
        changed_.push_back({row, row});
    }
}

const std::vector<RowSpan>& ShownScreen::changedRows(const Screen& screen, bool marksKept) {
    changed_.clear();
    // The marks count from the screen's own changes: they say nothing after another screen (the
    // picture with labels over it) or a new run's screen, whose count starts again.
    const bool byMarks = known_ && marksKept && marked_ == &screen &&
                         screen.changes >= markedChanges_ && screen.palette == shown_.palette;
    if (byMarks) {
        for (int row = 0; row < screenHeight; ++row) {
            // A newer mark only says the row was touched; the comparison drops rows drawn again
            // just as they were.
            if (screen.rowChanges[static_cast<std::size_t>(row)] > markedChanges_ &&
                rowDiffers(screen, row)) {
                add(row);
                const std::size_t start = Screen::index(0, row);
                std::memcpy(&shown_.pixels[start], &screen.pixels[start], screenWidth);
            }
        }
    } else {
        if (!known_ || screen.palette != shown_.palette) {
            changed_.push_back({0, screenHeight - 1});
        } else {
            for (int row = 0; row < screenHeight; ++row) {
                if (rowDiffers(screen, row)) {
                    add(row);
                }
            }
        }
        // Must follow the comparisons, which need the old picture.
        shown_ = screen;
    }
    known_ = true;
    marked_ = marksKept ? &screen : nullptr;
    markedChanges_ = screen.changes;
    return changed_;
}

}  // namespace frondel::window
