#include "checks/whole_picture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "display/display.h"
#include "display/pixel.h"
#include "display/rows.h"
#include "play/bomber.h"
#include "play/catchers.h"
#include "play/colours.h"
#include "play/playfield.h"
#include "play/sprites.h"
#include "runs/headless_run.h"

namespace frondel {

namespace {

constexpr int graphicsMode = 7;

// A word at a time, in this file: the check is built without the fuzzer's sanitizers, and a call
// to memcmp would be checked by them at every row. `size` is a multiple of 8 or the tail is
// compared a byte at a time.
bool sameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
    constexpr std::size_t wordPixels = 8;
    std::uint64_t differences = 0;
    std::size_t at = 0;
    for (; at + wordPixels <= size; at += wordPixels) {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::memcpy(&first, a + at, sizeof first);
        std::memcpy(&second, b + at, sizeof second);
        differences |= first ^ second;
    }
    for (; at < size; ++at) {
        differences |= static_cast<std::uint64_t>(a[at] ^ b[at]);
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
    if (y == 178 || y >= 180) {
        return colours::magenta;
    }
    return colours::darkGrey;
}

Screen printedScore(float score) {
    HeadlessRun run;
    run.display.setScreenMode(graphicsMode);
    run.display.setColours(colours::blue, 0);
    run.display.printNumber(score);
    return run.display.screen();
}

const Screen& WholePictureCheck::fixedPicture(const Key& key) {
    if (pictureKey_ == key) {
        return picture_;
    }
    const Screen score = printedScore(key.score);
    for (int y = 0; y < screenHeight; ++y) {
        std::uint8_t* const row = &picture_.pixels[Screen::index(0, y)];
        if (y < cellSize) {
            std::copy_n(&score.pixels[Screen::index(0, y)], screenWidth, row);
        } else {
            std::fill_n(row, screenWidth, static_cast<std::uint8_t>(bandColour(y)));
        }
    }
    for (int j = 1; j <= key.marksDrawn; ++j) {
        picture_.pixels[markTop * screenWidth + returnMarkX(j)] =
            static_cast<float>(j) <= key.returnsLeft ? colours::magenta : colours::cyan;
        picture_.pixels[(markTop + 1) * screenWidth + returnMarkX(j)] = colours::magenta;
    }
    pictureKey_ = key;
    return picture_;
}

bool Glance::changed(const Screen& screen, const GameState& game) {
    const auto bits = [](float number) { return std::bit_cast<std::uint32_t>(number); };
    const std::array<std::uint32_t, gameNumbers> numbers{
        bits(game.bomberX),     bits(game.catcherX), bits(game.slotCount),
        bits(game.returnsLeft), bits(game.score),    bits(game.waveColour)};
    bool same = seen_ && screen.changes == changes_ && numbers == numbers_;
    if (!same) {
        seen_ = true;
        changes_ = screen.changes;
        numbers_ = numbers;
        // Only the slots in use are drawn; their count is among the numbers above.
        slots_ = std::clamp(whole(game.slotCount), 0, bombSlots);
    }
    std::uint32_t differences = 0;
    for (int slot = 1; slot <= slots_; ++slot) {
        const BombSlot& bomb = game.bombs.slot(slot);
        const BombBits now{bits(bomb.state), bits(bomb.x), bits(bomb.y), bits(bomb.frame)};
        BombBits& seen = bombs_[static_cast<std::size_t>(slot - 1)];
        for (std::size_t i = 0; i < now.size(); ++i) {
            differences |= now[i] ^ seen[i];
        }
        seen = now;
    }
    return !same || differences != 0;
}

const std::optional<std::string>& WholePictureCheck::problem(const Screen& screen,
                                                             const GameState& game) {
    if (glance_.changed(screen, game)) {
        lastAnswer_ = check(screen, game);
    }
    return lastAnswer_;
}

// Row by row, so that nothing is copied, and only the rows whose count may have changed since the
// last check.
std::optional<std::string> WholePictureCheck::check(const Screen& screen, const GameState& game) {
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
        const bool live = bomb.state == BombState::Falling || bomb.state == BombState::Rebounding;
        if (live && !place(bombSprite(game, bomb), bomb.x, bomb.y)) {
            return offScreen("bomb " + std::to_string(slot), bomb.x, bomb.y);
        }
    }
    const Key key{.marksDrawn = waveNumber(game) == 1 ? 5 : 8,
                  .returnsLeft = game.returnsLeft,
                  .score = game.score};
    markChangedRows(screen, key);
    const Screen& expected = fixedPicture(key);
    int differing = 0;
    for (int y = 0; y < screenHeight; ++y) {
        const auto row = static_cast<std::size_t>(y);
        if (rowChanged_[row]) {
            rowDiffering_[row] = differingInRow(y, &screen.pixels[Screen::index(0, y)],
                                                &expected.pixels[Screen::index(0, y)]);
        }
        differing += rowDiffering_[row];
    }
    rowsCountedAt_ = screen.changes;
    rowsKey_ = key;
    countedFigures_ = figures_;
    if (differing == 0) {
        return std::nullopt;
    }
    return std::to_string(differing) + " pixels differ from the fixed picture";
}

void WholePictureCheck::markChangedRows(const Screen& screen, const Key& key) {
    // The copies of the blocks are brought up to date whatever else has changed.
    const bool blocks = blocksChanged();
    const bool all = blocks || rowsKey_ != key;
    for (std::size_t y = 0; y < rowChanged_.size(); ++y) {
        rowChanged_[y] = all || screen.rowChanges[y] > rowsCountedAt_;
    }
    const auto mark = [&](const Figure& figure) {
        for (int y = figure.top; y < figure.top + figure.block->height; ++y) {
            rowChanged_[static_cast<std::size_t>(y)] = true;
        }
    };
    // Figures are matched by their place in the list: a figure that is not where it was marks
    // the rows of both, and so does one that only one of the lists holds.
    for (std::size_t i = 0; i < std::max(figures_.size(), countedFigures_.size()); ++i) {
        const bool inNow = i < figures_.size();
        const bool inThen = i < countedFigures_.size();
        if (inNow && inThen && figures_[i] == countedFigures_[i]) {
            continue;
        }
        if (inNow) {
            mark(figures_[i]);
        }
        if (inThen) {
            mark(countedFigures_[i]);
        }
    }
}

// Whether a block put this time has other pixels than when the rows were last counted; a block
// seen for the first time counts as changed. The copies are brought up to date.
bool WholePictureCheck::blocksChanged() {
    bool changed = false;
    for (const Figure& figure : figures_) {
        const SpriteBlock& block = *figure.block;
        auto copy = std::ranges::find(countedBlocks_, figure.block, &BlockCopy::block);
        if (copy == countedBlocks_.end()) {
            countedBlocks_.push_back(
                {.block = figure.block, .width = 0, .height = 0, .pixels = {}});
            copy = countedBlocks_.end() - 1;
            changed = true;
        }
        if (copy->width != block.width || copy->height != block.height ||
            copy->pixels.size() != block.pixels.size() ||
            !sameBytes(copy->pixels.data(), block.pixels.data(), block.pixels.size())) {
            *copy = {.block = figure.block,
                     .width = block.width,
                     .height = block.height,
                     .pixels = block.pixels};
            changed = true;
        }
    }
    return changed;
}

// In a row that figures cross, the figures are put once more on the difference between the
// screen and the fixed picture, which must then be nothing; other rows are compared as they are.
// The pixels are counted only when the row is wrong.
int WholePictureCheck::differingInRow(int y, const std::uint8_t* shown,
                                      const std::uint8_t* wanted) {
    bool crossed = false;
    for (const Figure& figure : figures_) {
        if (y >= figure.top && y < figure.top + figure.block->height) {
            if (!crossed) {
                for (int x = 0; x < screenWidth; ++x) {
                    difference_[x] = shown[x] ^ wanted[x];
                }
                crossed = true;
            }
            const auto row = static_cast<std::size_t>(y - figure.top);
            xorRow(&difference_[static_cast<std::size_t>(figure.left)],
                   &figure.block->pixels[row * static_cast<std::size_t>(figure.block->width)],
                   figure.block->width);
        }
    }
    if (crossed) {
        static constexpr std::array<std::uint8_t, screenWidth> nothing{};
        return sameBytes(difference_.data(), nothing.data(), screenWidth)
                   ? 0
                   : static_cast<int>(std::ranges::count_if(
                         difference_, [](std::uint8_t pixel) { return pixel != 0; }));
    }
    if (sameBytes(shown, wanted, screenWidth)) {
        return 0;
    }
    int differing = 0;
    for (int x = 0; x < screenWidth; ++x) {
        differing += shown[x] != wanted[x] ? 1 : 0;
    }
    return differing;
}

// False when the block would not lie wholly on the screen.
bool WholePictureCheck::place(const SpriteBlock& block, double x, double y) {
    const int left = toPixel(x);
    const int top = toPixel(y);
    if (!onScreen(left, top) || !onScreen(left + block.width - 1, top + block.height - 1)) {
        return false;
    }
    figures_.push_back({&block, left, top});
    return true;
}

}  // namespace frondel
