// Text on the graphics screen: 40 x 25 cells of 8 x 8 pixels, printed at the cursor.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "decimal/printed.h"
#include "display/costs.h"
#include "display/display.h"

namespace frondel {

namespace {

constexpr char carriageReturn = 13;
constexpr int scrollingRows = 24;
}  // namespace

// A space or "-", the digits, and one space: 300 prints as " 300 ".
std::string numberText(double number) {
    constexpr double wholeLimit = 1e15;
    std::string text(1, number < 0 ? '-' : ' ');
    const double magnitude = std::fabs(number);
    if (magnitude < wholeLimit && magnitude == std::floor(magnitude)) {
        text += std::to_string(static_cast<std::int64_t>(magnitude));
    } else {
        text += generalDecimal(magnitude, 7);
    }
    text += ' ';
    return text;
}

void Display::moveCursor(int row, int column, int fromLine) {
    if (row < 1 || row > textRows || column < 1 || column > textColumns) {
        stopWithError(5, fromLine);
    }
    cursor_ = TextCursor{row, column};
}

// Rows 1 to 24 scroll; row 25 can be written but never scrolls.
void Display::endLine() {
    if (cursor_.row < scrollingRows) {
        cursor_ = TextCursor{cursor_.row + 1, 1};
        return;
    }
    constexpr auto rowPixels = std::ptrdiff_t{cellSize} * screenWidth;
    auto& pixels = screen_.pixels;
    std::copy(pixels.begin() + rowPixels, pixels.begin() + scrollingRows * rowPixels,
              pixels.begin());
    std::fill(pixels.begin() + (scrollingRows - 1) * rowPixels,
              pixels.begin() + scrollingRows * rowPixels, std::uint8_t{0});
    screen_.changedRows(0, scrollingRows * cellSize - 1);
    cursor_ = TextCursor{scrollingRows, 1};
}

void Display::printText(std::string_view text) {
    takeBreakPressedSincePoll();
    actOnBreakMark();
    const auto length = static_cast<int>(text.size());
    if (length > 0 && length <= textColumns && cursor_.column + length - 1 > textColumns) {
        endLine();
    }
    while (!text.empty()) {
        if (text.front() == carriageReturn) {
            spend(costs::character_ns);
            endLine();
            text.remove_prefix(1);
            continue;
        }
        // The characters before the next carriage return that fit in the cursor's row, painted
        // in one go; the line ends after a character in the last column.
        const int room = textColumns - cursor_.column + 1;
        const std::string_view run =
            text.substr(0, std::min(text.find(carriageReturn), static_cast<std::size_t>(room)));
        paintCells(run);
        text.remove_prefix(run.size());
        if (cursor_.column > textColumns) {
            endLine();
        }
    }
    markPrintedRows();
}

// One mark for the rows of all the cells of a print, not one a character: the bonus line prints
// 75,000 characters a wave.
void Display::markPrintedRows() {
    for (std::uint32_t rows = unmarkedTextRows_; rows != 0; rows &= rows - 1) {
        const int top = cellSize * std::countr_zero(rows);
        screen_.changedRows(top, top + cellSize - 1);
    }
    unmarkedTextRows_ = 0;
}

void Display::printNumber(double number) {
    printText(numberText(number));
}

}  // namespace frondel
