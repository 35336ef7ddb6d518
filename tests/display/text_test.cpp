// Text on the graphics screen: the font, whole painted cells, the cursor's wrap and scroll rules,
// the number format, and the orderly stop when the cursor is sent off the grid.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "display/font.h"
#include "support/display_machine.h"

namespace frondel {
namespace {

using testing::endOf;
using testing::fillScreen;
using testing::GraphicsMachine;

// Prints on a Display in graphics mode and checks two things afterwards: the pixels, one character
// cell at a time, and the cursor. The grid has 25 rows of 40 cells of 8 by 8 pixels, counted from
// 1. Many tests first fill the screen with the colour below, so that a cell still wholly in that
// colour was not painted. Where an exact picture is wanted, two machines are driven in different
// ways and their pixels compared.
constexpr int paper = 5;  // what the screen holds before printing, to see which cells were painted

using testing::Cell;

// Cell {2, 1} covers y 8 to 15 and x 0 to 7. One pixel of another colour is enough to say no, so a
// painted space counts too, as it leaves colour 0. It tells nothing unless the screen was filled
// with paper before.
bool untouched(const Screen& screen, Cell cell) {
    for (int y = 8 * (cell.row - 1); y < 8 * cell.row; ++y) {
        for (int x = 8 * (cell.column - 1); x < 8 * cell.column; ++x) {
            if (screen.at(x, y) != paper) {
                return false;
            }
        }
    }
    return true;
}

TEST(Font, HoldsThePcGlyphs) {
    constexpr Glyph capitalA = {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00};
    constexpr Glyph smallA = {0x00, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x76, 0x00};
    // All bytes are zero: a space has no foreground pixels, so printing one paints its whole cell
    // in colour 0.
    constexpr Glyph space = {};
    EXPECT_EQ(fontGlyphs['A'], capitalA);
    EXPECT_EQ(fontGlyphs['a'], smallA);
    EXPECT_EQ(fontGlyphs[' '], space);
}

TEST(PrintText, PaintsWholeCellsInTheForegroundOnColour0) {
    GraphicsMachine machine;
    Display& display = machine.display;
    fillScreen(display, paper);
    display.setColours(9);
    display.moveCursor(1, 1);
    display.printText(" 300 ");
    const std::string text = " 300 ";
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(testing::cellShows(display.screen(), {1, 1 + i}, text[i], 9));
    }
    // The five characters fill columns 1 to 5, so the neighbours to the right and below must keep
    // the paper colour.
    EXPECT_TRUE(untouched(display.screen(), {1, 6}));
    EXPECT_TRUE(untouched(display.screen(), {2, 1}));
    EXPECT_EQ(display.cursor().column, 6);
}

TEST(PrintText, SpacesEraseTheTextUnderThem) {
    GraphicsMachine machine;
    Display& display = machine.display;
    fillScreen(display, paper);
    display.moveCursor(4, 3);
    display.printText("B O N U S + 300");
    display.moveCursor(4, 3);
    // The text is 15 characters long, in columns 3 to 17; the 18 spaces reach column 20, so column
    // 21 is the first that must stay paper.
    display.printText(std::string(18, ' '));
    for (int column = 3; column < 3 + 18; ++column) {
        EXPECT_TRUE(testing::cellShows(display.screen(), {4, column}, ' ', 15));
    }
    EXPECT_TRUE(untouched(display.screen(), {4, 21}));
}

// One print on row 5, from a given column, with the cell where its text must begin and the cursor
// it must leave.
struct WrapCase {
    const char* name;
    int column;
    int length;
    Cell first;  // where the first character lands
    Cell after;  // the cursor after the last one
};

class PrintWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(PrintWrap, PlacesTheTextAndTheCursor) {
    const WrapCase& c = GetParam();
    GraphicsMachine machine;
    Display& display = machine.display;
    fillScreen(display, paper);
    display.moveCursor(5, c.column);
    display.printText(std::string(static_cast<std::size_t>(c.length), 'X'));
    EXPECT_TRUE(testing::cellShows(display.screen(), c.first, 'X', 15));
    // A text moved whole to the next row must leave nothing where the cursor stood, not even a
    // blank cell.
    if (c.first.row != 5) {
        EXPECT_TRUE(untouched(display.screen(), {5, c.column}));
    }
    EXPECT_EQ(display.cursor().row, c.after.row);
    EXPECT_EQ(display.cursor().column, c.after.column);
}

// A text that would pass column 40 starts on the next row instead: 9 characters from column 35
// would end in 43, so they fill columns 1 to 9 of row 6. One longer than 40 cannot fit on a row
// anyway and starts at the cursor: 41 from column 35 put 6 on row 5 and 35 on row 6, leaving the
// cursor in column 36. Filling column 40 moves the cursor on at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintWrap,
    ::testing::Values(WrapCase{"fits", 3, 9, {5, 3}, {5, 12}},
                      WrapCase{"endsInColumn40", 32, 9, {5, 32}, {6, 1}},
                      WrapCase{"wouldRunPastColumn40", 35, 9, {6, 1}, {6, 10}},
                      WrapCase{"fullRowFromColumn1", 1, 40, {5, 1}, {6, 1}},
                      WrapCase{"fullRowFromColumn2", 2, 40, {6, 1}, {7, 1}},
                      WrapCase{"longerThanARowStartsAtTheCursor", 35, 41, {5, 35}, {6, 36}},
                      WrapCase{"single", 40, 1, {5, 40}, {6, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintText, EmptyStringPrintsNothing) {
    GraphicsMachine machine;
    Display& display = machine.display;
    fillScreen(display, paper);
    // Column 40 is where a wrap would show first if an empty text were treated like any other.
    display.moveCursor(5, 40);
    const auto before = display.screen().pixels;
    display.printText("");
    EXPECT_EQ(display.screen().pixels, before);
    EXPECT_EQ(display.cursor().row, 5);
    EXPECT_EQ(display.cursor().column, 40);
}

TEST(PrintText, CarriageReturnEndsTheLine) {
    GraphicsMachine machine;
    Display& display = machine.display;
    fillScreen(display, paper);
    display.moveCursor(3, 5);
    display.printText("AB\rC");
    EXPECT_TRUE(testing::cellShows(display.screen(), {3, 5}, 'A', 15));
    EXPECT_TRUE(testing::cellShows(display.screen(), {3, 6}, 'B', 15));
    // The carriage return is neither painted as a character nor blanks the rest of the row.
    EXPECT_TRUE(untouched(display.screen(), {3, 7}));
    EXPECT_TRUE(testing::cellShows(display.screen(), {4, 1}, 'C', 15));
    EXPECT_EQ(display.cursor().row, 4);
    EXPECT_EQ(display.cursor().column, 2);
}

// A number of zero or more has a space where the minus sign would stand, and a space follows every
// number in the table.
struct NumberCase {
    double number;
    const char* text;
};

class NumberFormat : public ::testing::TestWithParam<NumberCase> {};

// Two fresh machines print from the same place, one the number and the other its text, so equal
// pixels and cursors prove the format without reading characters back.
TEST_P(NumberFormat, PrintsLikeItsText) {
    GraphicsMachine asNumber;
    GraphicsMachine asText;
    asNumber.display.moveCursor(2, 2);
    asText.display.moveCursor(2, 2);
    asNumber.display.printNumber(GetParam().number);
    asText.display.printText(GetParam().text);
    EXPECT_EQ(asNumber.display.screen().pixels, asText.display.screen().pixels);
    EXPECT_EQ(asNumber.display.cursor().column, asText.display.cursor().column);
    EXPECT_EQ(asNumber.display.cursor().row, asText.display.cursor().row);
}

INSTANTIATE_TEST_SUITE_P(Numbers, NumberFormat,
                         ::testing::Values(NumberCase{0, " 0 "}, NumberCase{300, " 300 "},
                                           NumberCase{-5, "-5 "}, NumberCase{7, " 7 "},
                                           NumberCase{1234567, " 1234567 "},
                                           NumberCase{100000000000000, " 100000000000000 "}));

// The text is " 300 ", 5 characters, which from column 37 would end in column 41. It moves whole
// to row 10 and leaves the cursor in column 6; printed piece by piece, its first characters would
// have stayed on row 9.
TEST(PrintNumber, WrapsAsOneString) {
    GraphicsMachine machine;
    machine.display.moveCursor(9, 37);
    machine.display.printNumber(300);
    EXPECT_EQ(machine.display.cursor().row, 10);
    EXPECT_EQ(machine.display.cursor().column, 6);
}

TEST(EndLine, OnRows1To23OnlyMovesTheCursor) {
    GraphicsMachine machine;
    Display& display = machine.display;
    fillScreen(display, paper);
    const auto before = display.screen().pixels;
    // Row 23 is the last one whose next row, 24, is still inside the scrolling part, so no pixel
    // may move.
    for (int row = 1; row <= 23; ++row) {
        display.moveCursor(row, 17);
        display.endLine();
        EXPECT_EQ(display.cursor().row, row + 1);
        EXPECT_EQ(display.cursor().column, 1);
    }
    EXPECT_EQ(display.screen().pixels, before);
}

class EndLineScroll : public ::testing::TestWithParam<int> {};

TEST_P(EndLineScroll, MovesRows1To24UpAndBlanksRow24ButNeverRow25) {
    GraphicsMachine machine;
    Display& display = machine.display;
    for (int y = 0; y < screenHeight; ++y) {
        display.drawLine(0, y, 319, y, y % 15 + 1);
    }
    // This has to be a copy, because endLine changes the screen that display.screen() refers to.
    const Screen before = display.screen();
    display.moveCursor(GetParam(), 9);
    display.endLine();
    const Screen& after = display.screen();
    for (int y = 0; y < screenHeight; ++y) {
        const int expected = y < 184 ? before.at(0, y + 8) : y < 192 ? 0 : before.at(0, y);
        for (int x = 0; x < screenWidth; ++x) {
            ASSERT_EQ(after.at(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(display.cursor().row, 24);
    EXPECT_EQ(display.cursor().column, 1);
}

// From row 25 the result is the same as from 24: one scroll, and the cursor on row 24.
INSTANTIATE_TEST_SUITE_P(BottomRows, EndLineScroll, ::testing::Values(24, 25));

TEST(PrintText, PastColumn40OnRow24ScrollsTheWindow) {
    GraphicsMachine machine;
    Display& display = machine.display;
    display.moveCursor(24, 40);
    display.printText("A");
    // The character is painted on row 24 first; filling column 40 then ends the row, and the
    // scroll carries it up to row 23.
    EXPECT_TRUE(testing::cellShows(display.screen(), {23, 40}, 'A', 15));
    EXPECT_EQ(display.cursor().row, 24);
    EXPECT_EQ(display.cursor().column, 1);
}

TEST(MoveCursor, AcceptsTheWholeGrid) {
    GraphicsMachine machine;
    for (const auto& [row, column] : {std::pair{1, 1}, {25, 40}, {13, 17}, {25, 1}, {1, 40}}) {
        // The captures copy row and column under their own names, since before C++20 a lambda
        // could not capture structured bindings directly.
        EXPECT_FALSE(
            endOf([&, row = row, column = column] { machine.display.moveCursor(row, column); }));
        EXPECT_EQ(machine.display.cursor().row, row);
        EXPECT_EQ(machine.display.cursor().column, column);
    }
}

// The first four cells each lie one step outside one edge of the grid, so a bound that is off by
// one is caught.
class CursorOffTheGrid : public ::testing::TestWithParam<Cell> {};

TEST_P(CursorOffTheGrid, StopsWithCode5) {
    GraphicsMachine machine;
    const auto end = endOf([&] { machine.display.moveCursor(GetParam().row, GetParam().column); });
    // Without a stop there is no value to look into, so the test has to end here.
    ASSERT_TRUE(end);
    EXPECT_EQ(end->reason, EndReason::error);
    EXPECT_EQ(end->errorCode, 5);
}

INSTANTIATE_TEST_SUITE_P(Outside, CursorOffTheGrid,
                         ::testing::Values(Cell{0, 1}, Cell{26, 1}, Cell{1, 0}, Cell{1, 41},
                                           Cell{-1, -1}, Cell{100, 100}));

TEST(StopWithError, PaintsItsLineInColour15OnTheNextRow) {
    GraphicsMachine failing;
    // A colour other than 15, to show that the error line does not use the colour set for
    // printing.
    failing.display.setColours(9);
    failing.display.moveCursor(5, 3);
    const auto end = endOf([&] { failing.display.moveCursor(30, 1); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->errorCode, 5);

    GraphicsMachine expected;
    // The refused move leaves the cursor on row 5, so the line belongs on row 6 from column 1.
    // This machine prints it in its starting colour, 15, and the equal pixels also show that
    // nothing else was painted.
    expected.display.moveCursor(6, 1);
    // The position comes from the stop itself, so the test fixes how it is printed but not its
    // value.
    expected.display.printText("Erreur 5  au cpt-pgm : " + std::to_string(end->errorPosition) +
                               " ");
    EXPECT_EQ(failing.display.screen().pixels, expected.display.screen().pixels);
}

}  // namespace
}  // namespace frondel
