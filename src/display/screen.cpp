/*
 * Stamps a span of picture rows with one new change count.
 */
#include "display/screen.h"

#include <algorithm>

namespace frondel {

void Screen::changedRows(int top, int bottom) {
    ++changes;
    // Rows -3 to 4 mark 0 to 4.
    for (int y = std::max(top, 0); y <= std::min(bottom, screenHeight - 1); ++y) {
        rowChanges[static_cast<std::size_t>(y)] = changes;
    }
}

}  // namespace frondel
