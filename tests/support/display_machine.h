// A display on the headless host, fed from its own record, for tests of the display services.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

#include "display/display.h"
#include "display/font.h"
#include "runs/headless_run.h"

namespace frondel {

// Lets failing expectations name colours as red, green, blue.
inline void PrintTo(Rgb colour, std::ostream* out) {
    *out << "rgb(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue}
         << ")";
}

}  // namespace frondel

namespace frondel::testing {

using Machine = HeadlessRun;

// The screen as the game has it during play: graphics switched on, background set to black.
struct GraphicsMachine : Machine {
    GraphicsMachine() {
        display.setScreenMode(7);
        display.setColours(15, 0);
    }
};

// How `action` ended the program, or nothing when it returned.
inline std::optional<ProgramEnd> endOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ProgramEnd& end) {
        return end;
    }
    return std::nullopt;
}

using Point = std::pair<int, int>;

// Every pixel that is not colour 0.
inline std::set<Point> litPixels(const Screen& screen) {
    std::set<Point> lit;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (screen.at(x, y) != 0) {
                lit.insert({x, y});
            }
        }
    }
    return lit;
}

// Fills the whole screen with one colour, row by row.
inline void fillScreen(Display& display, int colour) {
    for (int y = 0; y < screenHeight; ++y) {
        display.drawLine(0, y, screenWidth - 1, y, colour);
    }
}

struct Cell {
    int row, column;
};

// Success when the text cell shows `character` in `ink` on colour 0, every pixel of it.
inline ::testing::AssertionResult cellShows(const Screen& screen, Cell cell, char character,
                                            int ink) {
    const Glyph& glyph = fontGlyphs[static_cast<unsigned char>(character)];
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const int x = 8 * (cell.column - 1) + column;
            const int y = 8 * (cell.row - 1) + row;
            const int expected = (glyph[row] & (0x80 >> column)) != 0 ? ink : 0;
            if (screen.at(x, y) != expected) {
                return ::testing::AssertionFailure()
                       << "'" << character << "' at row " << cell.row << ", column " << cell.column
                       << ": pixel " << x << "," << y << " is " << int{screen.at(x, y)};
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace frondel::testing
