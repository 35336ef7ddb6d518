/*
 * Answers whether a screen equals its fixed picture with the moving figures laid on by
 * exclusive-or. The entry point reads the numbers behind the figures as bits, and while neither
 * they nor the screen's change count differ from the last check, it returns the kept answer.
 * Otherwise the figures are placed first, which ends the check at one that leaves the screen, and
 * then the fixed picture is fetched and the differing pixels are counted row by row. Picture,
 * answer and bits are kept between calls, so one object has to stay with a single screen and game.
 */
#include "fuzz/whole_picture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "display/display.h"
#include "display/pixel.h"
#include "headless/run.h"
#include "play/bomber.h"
#include "play/catchers.h"
#include "play/colours.h"
#include "play/playfield.h"
#include "play/sprites.h"

namespace frondel {

namespace {

constexpr int graphicsMode = 7;
constexpr int cellHeight = 8;

// A word at a time, in this file: the check is built without the fuzzer's sanitizers, and a call
// to memcmp would be checked by them at every row.
bool sameRow(const std::uint8_t* a, const std::uint8_t* b) {
    // Pixels are one byte each, so eight fill a 64-bit word. screenWidth must be a multiple of 8,
    // or the last read would run past the row. Copying into the words keeps the reads valid at
    // unaligned addresses.
    constexpr int wordPixels = 8;
    std::uint64_t differences = 0;
    for (int x = 0; x < screenWidth; x += wordPixels) {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::memcpy(&first, a + x, sizeof first);
        std::memcpy(&second, b + x, sizeof second);
        differences |= first ^ second;
    }
    return differences == 0;
}

std::string offScreen(const std::string& figure, double x, double y) {
    return figure + " off the screen at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

int bandColour(int y) {
    if (y < 50) {
        return 0;
    }
    if (y < 150) {
        return colours::green;
    }
    // Row 179 fails this test and falls through to dark grey, so row 178 stands alone as a line
    // above the band that starts at 180.
    if (y == 178 || y >= 180) {
        return colours::magenta;
    }
    return colours::darkGrey;
}

// The number goes through the display's own printing on a fresh run, so the expected glyphs and
// their position come from the same code that the game's display uses. The screen is returned by
// value because the display ends with this function.
Screen printedScore(float score) {
    HeadlessRun run;
    run.display.setScreenMode(graphicsMode);
    run.display.setColours(colours::blue, 0);
    run.display.printNumber(score);
    return run.display.screen();
}

const Screen& WholePictureCheck::fixedPicture(const Key& key) {
    // An empty key equals no key, so the first call builds the picture.
    if (pictureKey_ == key) {
        return picture_;
    }
    const Screen score = printedScore(key.score);
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            picture_.pixels[y * screenWidth + x] =
                y < cellHeight ? score.at(x, y) : static_cast<std::uint8_t>(bandColour(y));
        }
    }
    // The marks go on last, over the black of the upper rows. With 5 marks and returnsLeft 3, the
    // upper pixel is magenta for j 1 to 3 and cyan for 4 and 5, while the lower pixel is magenta
    // for all five.
    for (int j = 1; j <= key.marksDrawn; ++j) {
        picture_.pixels[markTop * screenWidth + returnMarkX(j)] =
            static_cast<float>(j) <= key.returnsLeft ? colours::magenta : colours::cyan;
        picture_.pixels[(markTop + 1) * screenWidth + returnMarkX(j)] = colours::magenta;
    }
    pictureKey_ = key;
    return picture_;
}

// Fills bits from the front and returns how many entries were written; entries beyond that are
// left over from earlier calls and must not be compared.
std::size_t WholePictureCheck::readFigures(const GameState& game, FigureBits& bits) {
    const std::array<float, gameFigureBits> numbers{
        game.bomberX, game.catcherX, game.slotCount, game.returnsLeft, game.score, game.waveColour};
    std::size_t at = 0;
    for (const float number : numbers) {
        // Comparing bits instead of floats makes a NaN equal to itself when unchanged, and tells 0
        // from -0.
        bits[at++] = std::bit_cast<std::uint32_t>(number);
    }
    // Only the slots in use are drawn; their count is among the numbers above.
    const int slots = std::clamp(whole(game.slotCount), 0, bombSlots);
    for (int slot = 1; slot <= slots; ++slot) {
        const BombSlot& bomb = game.bombs.slot(slot);
        for (const float number : {bomb.state, bomb.x, bomb.y, bomb.frame}) {
            bits[at++] = std::bit_cast<std::uint32_t>(number);
        }
    }
    return at;
}

std::optional<std::string> WholePictureCheck::problem(const Screen& screen, const GameState& game) {
    // Two buffers take turns: the new bits go into the spare one, while the other holds those of
    // the last check.
    FigureBits& now = figureBits_[1 - checkedBits_];
    const std::size_t read = readFigures(game, now);
    const FigureBits& checked = figureBits_[checkedBits_];
    std::uint32_t differences = 0;
    // Comparing only the entries just read is enough, because a changed slot count already differs
    // among the leading numbers.
    for (std::size_t i = 0; i < read; ++i) {
        differences |= now[i] ^ checked[i];
    }
    if (!checked_ || screen.changes != checkedChanges_ || differences != 0) {
        lastAnswer_ = check(screen, game);
        checked_ = true;
        checkedChanges_ = screen.changes;
        // The buffers swap only after a check, so the bits compared against are those that
        // lastAnswer_ was worked out from.
        checkedBits_ = 1 - checkedBits_;
    }
    return lastAnswer_;
}

// Row by row, so that nothing is copied: a row that no figure crosses is compared as it is; in a
// row that figures cross, the figures are put once more on the difference between the screen
// and the fixed picture, which must then be nothing.
std::optional<std::string> WholePictureCheck::check(const Screen& screen, const GameState& game) {
    // The figures point at sprite blocks inside the game, so the list is rebuilt for every check.
    figures_.clear();
    if (!place(game.bomberSprite, game.bomberX, bomberTop)) {
        return offScreen("the bomber", game.bomberX, bomberTop);
    }
    const double rightCatcherX = double{game.catcherX} + catcherGap;
    if (!place(game.catcherSprite, game.catcherX, catcherTop) ||
        !place(game.catcherSprite, rightCatcherX, catcherTop)) {
        return offScreen("a catcher", game.catcherX, catcherTop);
    }
    const int slots = whole(game.slotCount);
    for (int slot = 1; slot <= slots; ++slot) {
        const BombSlot& bomb = game.bombs.slot(slot);
        // Bombs in other states are not expected on the screen; if one were still drawn, its
        // pixels would count as differences.
        const bool live = bomb.state == BombState::Falling || bomb.state == BombState::Rebounding;
        if (live && !place(bombSprite(game, bomb), bomb.x, bomb.y)) {
            return offScreen("bomb " + std::to_string(slot), bomb.x, bomb.y);
        }
    }
    const Screen& expected = fixedPicture({.marksDrawn = waveNumber(game) == 1 ? 5 : 8,
                                           .returnsLeft = game.returnsLeft,
                                           .score = game.score});
    int differing = 0;
    for (int y = 0; y < screenHeight; ++y) {
        const std::uint8_t* shown = &screen.pixels[Screen::index(0, y)];
        const std::uint8_t* wanted = &expected.pixels[Screen::index(0, y)];
        bool crossed = false;
        for (const Figure& figure : figures_) {
            if (y >= figure.top && y < figure.top + figure.block->height) {
                if (!crossed) {
                    // The difference is formed once per row, at the first figure that crosses it;
                    // later figures are put on the same row. Where figures overlap, their order
                    // does not matter, as exclusive-or gives the same result either way.
                    for (int x = 0; x < screenWidth; ++x) {
                        difference_[x] = shown[x] ^ wanted[x];
                    }
                    crossed = true;
                }
                const std::uint8_t* source =
                    &figure.block
                         ->pixels[static_cast<std::size_t>(y - figure.top) * figure.block->width];
                for (int column = 0; column < figure.block->width; ++column) {
                    // With a wanted pixel of 2 and a sprite pixel of 3, the screen should show 1:
                    // 1 ^ 2 leaves 3, and 3 ^ 3 leaves 0. A figure that was never drawn leaves its
                    // own pixels here.
                    difference_[figure.left + column] ^= source[column];
                }
            }
        }
        if (crossed) {
            for (const std::uint8_t pixel : difference_) {
                differing += pixel != 0 ? 1 : 0;
            }
        } else if (!sameRow(shown, wanted)) {
            for (int x = 0; x < screenWidth; ++x) {
                differing += shown[x] != wanted[x] ? 1 : 0;
            }
        }
    }
    if (differing == 0) {
        return std::nullopt;
    }
    return std::to_string(differing) + " pixels differ from the fixed picture";
}

// False when the block would not lie wholly on the screen.
bool WholePictureCheck::place(const SpriteBlock& block, double x, double y) {
    const int left = toPixel(x);
    const int top = toPixel(y);
    // Testing two opposite corners covers the whole rectangle. The last column is left + width -
    // 1: a block 10 wide at left 5 ends at 14.
    if (!onScreen(left, top) || !onScreen(left + block.width - 1, top + block.height - 1)) {
        return false;
    }
    figures_.push_back({&block, left, top});
    return true;
}

}  // namespace frondel
