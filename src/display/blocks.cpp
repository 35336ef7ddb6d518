// Sprite blocks: rectangles captured from the screen and put back by exclusive-or, never clipped.
#include <algorithm>
#include <cstdint>

#include "display/costs.h"
#include "display/display.h"
#include "display/pixel.h"
#include "display/rows.h"

namespace frondel {

// The corners may be any opposite pair. Both checks come before the block is touched, and
// stopWithError never returns, so a refused capture leaves the block unchanged.
void Display::captureBlock(double x1, double y1, double x2, double y2, SpriteBlock& block,
                           int fromLine) {
    spend(costs::capture_ns);
    const int ax = toPixel(x1);
    const int ay = toPixel(y1);
    const int bx = toPixel(x2);
    const int by = toPixel(y2);
    if (!onScreen(ax, ay) || !onScreen(bx, by)) {
        stopWithError(5, fromLine);
    }
    const int left = std::min(ax, bx);
    const int top = std::min(ay, by);
    // Both corners belong to the block, hence the 1: x from 10 to 25 is 16 pixels.
    const int width = std::max(ax, bx) - left + 1;
    const int height = std::max(ay, by) - top + 1;
    if (block.storage_bytes < blockBytesNeeded(width, height)) {
        stopWithError(5, fromLine);
    }
    block.width = width;
    block.height = height;
    block.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const auto* source = &screen_.pixels[Screen::index(left, top + row)];
        std::copy(source, source + width, &block.pixels[static_cast<std::size_t>(row) * width]);
    }
}

// Exclusive-or undoes itself, so the same block put twice at one place restores the pixels
// beneath.
void Display::putBlock(double x, double y, const SpriteBlock& block, int fromLine) {
    spend(costs::put_ns);
    const int left = toPixel(x);
    const int top = toPixel(y);
    // A block 16 wide fits at left 304, ending on 319, but not at 305.
    if (!onScreen(left, top) || !onScreen(left + block.width - 1, top + block.height - 1)) {
        stopWithError(5, fromLine);
    }
    xorRows(&screen_.pixels[Screen::index(left, top)], screenWidth, block.pixels.data(),
            block.width, block.height);
    // drawCircle skips a repeated ellipse while the screen's change count stands, so a put must be
    // marked.
    screen_.changedRows(top, top + block.height - 1);
}

}  // namespace frondel
