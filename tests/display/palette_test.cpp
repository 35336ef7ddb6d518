// The screen's palette: what each colour number shows after the switch to graphics and after
// every background setting, and how colour arguments are taken.
#include <gtest/gtest.h>

#include <array>

#include "support/display_machine.h"

namespace frondel {
namespace {

using testing::GraphicsMachine;
using testing::Machine;

// A pixel holds a colour number from 0 to 15, the palette turns that number into a value from 0 to
// 63, and displayColour turns the value into red, green and blue. The tests follow this path from
// both ends: they set colours and draw, then read the stored numbers, the palette values or the
// colours shown. Entry 0 is the background, so changing it recolours blank pixels without touching
// them. Setting a background also loads entries 1 to 15 with fixed values, while switching to
// graphics gives each number its own colour, so the order of the two calls matters.
constexpr Rgb black{0, 0, 0}, blue{0, 0, 170}, green{0, 170, 0}, cyan{0, 170, 170}, red{170, 0, 0},
    magenta{170, 0, 170}, brown{170, 85, 0}, lightGrey{170, 170, 170}, darkGrey{85, 85, 85},
    lightBlue{85, 85, 255}, lightGreen{85, 255, 85}, lightCyan{85, 255, 255}, lightRed{255, 85, 85},
    lightMagenta{255, 85, 255}, yellow{255, 255, 85}, white{255, 255, 255};

// The index is the colour number: 1 adds blue, 2 green and 4 red at 170 each, and 8 adds 85 to all
// three. Number 6 is the exception, with its green at 85 instead of 170, which makes brown.
constexpr std::array<Rgb, 16> rgbi = {
    black,    blue,      green,      cyan,      red,      magenta,      brown,  lightGrey,
    darkGrey, lightBlue, lightGreen, lightCyan, lightRed, lightMagenta, yellow, white};

// Goes through the palette, so it gives what a pixel of that number would show at this moment,
// without one having to be drawn.
Rgb shownAs(const Display& display, int colourNumber) {
    return displayColour(display.screen().palette[colourNumber]);
}

TEST(ScreenMode, StartsBlankWithEachColourNumberShowingItsOwnDisplayColour) {
    Machine machine;
    Display& display = machine.display;
    // Colours, a pixel and the cursor are changed first, so that the checks below show the mode
    // switch resetting them and not merely the state of a new machine.
    display.setColours(3, 5);
    display.plotPoint(10, 10, 4);
    display.moveCursor(7, 7);
    display.setScreenMode(7);
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(shownAs(display, colour), rgbi[colour]) << "colour " << colour;
    }
    EXPECT_TRUE(testing::litPixels(display.screen()).empty());
    EXPECT_EQ(display.foreground(), 15);
    EXPECT_EQ(display.cursor().row, 1);
    EXPECT_EQ(display.cursor().column, 1);
}

TEST(ScreenMode, OtherModeNumbersStopWithCode5) {
    Machine machine;
    const auto end = testing::endOf([&] { machine.display.setScreenMode(13); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->reason, EndReason::error);
    EXPECT_EQ(end->errorCode, 5);
}

TEST(Background, EverySettingLoadsTheFixedColoursOfEntries1To15) {
    // Entry 6 holds 14h = 16 + 4, which is light red and not brown. Entry 12 holds 3Ch = 32 + 16 +
    // 8 + 4, and as the bits worth 32 and 8 do not show, it looks the same. The first element is
    // not compared.
    constexpr std::array<int, 16> values = {0,    0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                            0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    constexpr std::array<Rgb, 16> shown = {
        black,    blue,      green,      cyan,      red,      magenta,      lightRed, lightGrey,
        darkGrey, lightBlue, lightGreen, lightCyan, lightRed, lightMagenta, yellow,   white};
    Machine machine;
    Display& display = machine.display;
    display.setScreenMode(7);
    display.setColours(0, 21);
    // Starts at 1 because entry 0 holds the background just set, 21.
    for (int colour = 1; colour < 16; ++colour) {
        EXPECT_EQ(display.screen().palette[colour], values[colour]) << "colour " << colour;
        EXPECT_EQ(shownAs(display, colour), shown[colour]) << "colour " << colour;
    }
}

// This machine must have had a background set already: straight after the mode switch colour 6
// would still show brown.
TEST(Background, Colour6DrawnDuringPlayShowsLightRedLikeColour12) {
    GraphicsMachine machine;
    Display& display = machine.display;
    display.plotPoint(1, 1, 6);
    display.drawLine(0, 5, 9, 5, 6);
    EXPECT_EQ(shownColour(display.screen(), 1, 1), lightRed);
    EXPECT_EQ(shownColour(display.screen(), 4, 5), lightRed);
    EXPECT_EQ(shownAs(display, 12), lightRed);
}

// The background values 0 to 63 as the display shows them: the bits worth 8 and 32 change
// nothing, the bit worth 16 gives the light half.
constexpr std::array<Rgb, 64> backgroundShown = {
    black,    blue,      green,      cyan,      red,      magenta,      brown,  lightGrey,
    black,    blue,      green,      cyan,      red,      magenta,      brown,  lightGrey,
    darkGrey, lightBlue, lightGreen, lightCyan, lightRed, lightMagenta, yellow, white,
    darkGrey, lightBlue, lightGreen, lightCyan, lightRed, lightMagenta, yellow, white,
    black,    blue,      green,      cyan,      red,      magenta,      brown,  lightGrey,
    black,    blue,      green,      cyan,      red,      magenta,      brown,  lightGrey,
    darkGrey, lightBlue, lightGreen, lightCyan, lightRed, lightMagenta, yellow, white,
    darkGrey, lightBlue, lightGreen, lightCyan, lightRed, lightMagenta, yellow, white};

// Values from 64 on are taken modulo 64, so they show as the value 64 below them did.
TEST(Background, EveryValueShowsItsColourAndNoneFails) {
    GraphicsMachine machine;
    Display& display = machine.display;
    std::array<int, 300> held{};
    std::array<Rgb, 300> shown{};
    // The values have to rise, because from 64 on each is compared with the result stored 64
    // places earlier. By those steps 299 leads back to 43, which was checked against the table.
    for (int value = 0; value < 300; ++value) {
        display.setColours(0, value);
        held[value] = display.screen().palette[0];
        // Nothing is drawn here, so the pixel has colour number 0 and shows the background.
        shown[value] = shownColour(display.screen(), 100, 100);
        if (value < 64) {
            // The palette keeps the value as given, including the bits worth 8 and 32 that make no
            // difference to the colour shown.
            EXPECT_EQ(held[value], value);
            EXPECT_EQ(shown[value], backgroundShown[value]) << "value " << value;
        } else {
            EXPECT_EQ(held[value], held[value - 64]) << "value " << value;
            EXPECT_EQ(shown[value], shown[value - 64]) << "value " << value;
        }
    }
}

struct BackgroundCase {
    int value;
    Rgb shown;
};

class BackgroundValue : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundValue, ShowsItsDisplayColour) {
    GraphicsMachine machine;
    machine.display.setColours(0, GetParam().value);
    EXPECT_EQ(shownColour(machine.display.screen(), 0, 0), GetParam().shown);
}

// Taking off the bits without effect explains these: 15 is 8 + 7 and stays light grey, 27 is 16 +
// 8 + 3 and gives light cyan, 38 is 32 + 6 and gives brown. 67 is first reduced to 3, which is
// cyan.
INSTANTIATE_TEST_SUITE_P(Landmarks, BackgroundValue,
                         ::testing::Values(BackgroundCase{8, black}, BackgroundCase{15, lightGrey},
                                           BackgroundCase{16, darkGrey}, BackgroundCase{22, yellow},
                                           BackgroundCase{27, lightCyan}, BackgroundCase{38, brown},
                                           BackgroundCase{64, black}, BackgroundCase{67, cyan}));

// The background starts at 2 for wave 0. Wave 6 reaches 8, whose only bit does not show, so the
// sky turns black, and wave 8 with 10 is green again like wave 0.
TEST(Background, RisingByOnePerWaveRunsThroughTheSkyColours) {
    constexpr std::array<Rgb, 10> skies = {green,     cyan,  red,  magenta, brown,
                                           lightGrey, black, blue, green,   cyan};
    GraphicsMachine machine;
    for (int wave = 0; wave < 10; ++wave) {
        machine.display.setColours(0, 2 + wave);
        EXPECT_EQ(shownColour(machine.display.screen(), 0, 0), skies[wave]) << "wave " << wave;
    }
}

TEST(Background, RecoloursEveryColour0PixelAlreadyOnTheScreen) {
    GraphicsMachine machine;
    Display& display = machine.display;
    display.drawCircle(100, 100, 30, 14);
    display.moveCursor(2, 2);
    display.printText("SCORE");
    // A copy and not a reference, so a pixel changed by the next call would be noticed.
    const auto before = display.screen().pixels;
    display.setColours(0, 4);
    EXPECT_EQ(display.screen().pixels, before);
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            // Pixels of the circle and the text have other numbers and are passed over; the
            // recolouring reaches the blank ones through palette entry 0 alone.
            if (display.screen().at(x, y) == 0) {
                ASSERT_EQ(shownColour(display.screen(), x, y), red) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(shownColour(display.screen(), 8, 8), red);  // the blank top-left of the "S" cell
}

// Negative numbers wrap upwards: -1 gives 15, where the remainder operator of C++ would give -1.
// With a foreground as its sole argument, setColours must not load the fixed entries, which the
// palette comparison at the end confirms.
TEST(Foreground, IsTakenModulo16AndLeavesThePaletteAlone) {
    GraphicsMachine machine;
    Display& display = machine.display;
    const auto palette = display.screen().palette;
    for (const auto& [given, taken] : {std::pair{9, 9}, {16, 0}, {17, 1}, {31, 15}, {-1, 15}}) {
        display.setColours(given);
        EXPECT_EQ(display.foreground(), taken) << "given " << given;
    }
    EXPECT_EQ(display.screen().palette, palette);
}

TEST(Foreground, ForegroundAloneKeepsTheStartPaletteUntilABackgroundIsSet) {
    Machine machine;
    Display& display = machine.display;
    display.setScreenMode(7);
    display.setColours(9);
    EXPECT_EQ(shownAs(display, 6), brown);
    // Setting a background loads the fixed entries even when its value is 0, the one entry 0
    // already shows, so colour 6 turns from brown to light red. The foreground chosen before
    // stays.
    display.setBackground(0);
    EXPECT_EQ(display.foreground(), 9);
    EXPECT_EQ(shownAs(display, 6), lightRed);
}

TEST(DrawingColour, IsTakenModulo16AndReplacesThePixel) {
    GraphicsMachine machine;
    Display& display = machine.display;
    display.plotPoint(3, 3, 9);
    // 22 is taken as 6. Mixed with the 9 already there, by OR or by exclusive OR, it would give
    // 15, so the 6 read below shows that the pixel is replaced.
    display.plotPoint(3, 3, 22);
    display.drawLine(10, 0, 10, 0, 31);
    display.drawCircle(50, 50, 1, 16 + 14);
    // 16 is taken as 0, so drawing the same circle in it erases the outline.
    display.drawCircle(50, 50, 1, 16);
    EXPECT_EQ(display.screen().at(3, 3), 6);
    EXPECT_EQ(display.screen().at(10, 0), 15);
    EXPECT_EQ(display.screen().at(51, 50), 0);
}

TEST(ClearScreen, BlanksEveryPixelAndHomesTheCursorKeepingColours) {
    GraphicsMachine machine;
    Display& display = machine.display;
    testing::fillScreen(display, 7);
    // Set after the screen is filled and before it is cleared, so that there are colours other
    // than the starting ones to be kept. Blank pixels have number 0 and will show this background.
    display.setColours(9, 5);
    display.moveCursor(12, 30);
    const auto palette = display.screen().palette;
    display.clearScreen();
    EXPECT_TRUE(testing::litPixels(display.screen()).empty());
    EXPECT_EQ(display.cursor().row, 1);
    EXPECT_EQ(display.cursor().column, 1);
    EXPECT_EQ(display.screen().palette, palette);
    EXPECT_EQ(display.foreground(), 9);
}

}  // namespace
}  // namespace frondel
