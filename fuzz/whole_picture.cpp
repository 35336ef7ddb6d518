#include "fuzz/whole_picture.h"

#include <array>
#include <cstring>

#include "display/display.h"
#include "display/pixel.h"
#include "hosts/headless/host.h"
#include "play/bomber.h"
#include "play/catchers.h"
#include "play/playfield.h"
#include "play/sprites.h"

namespace frondel {

namespace {

constexpr int graphicsMode = 7;
constexpr int blue = 1;
constexpr int cyan = 3;
constexpr int magenta = 5;
constexpr int cellHeight = 8;

int bandColour(int y) {
    if (y < 50) {
        return 0;
    }
    if (y < 150) {
        return 2;
    }
    if (y == 178 || y >= 180) {
        return magenta;
    }
    return 8;
}

// Text row 1 as the score line paints `score`, on a screen of its own.
Screen printedScore(float score) {
    Replay none;
    HeadlessHost host;
    Display display(host, none);
    display.setScreenMode(graphicsMode);
    display.setColours(blue, 0);
    display.printNumber(score);
    return display.screen();
}

// Rows are compared and copied a word at a time, by hand: the library calls would be checked by
// the fuzzer's sanitizer at every row.
constexpr int rowWords = screenWidth / 8;

std::uint64_t word(const std::uint8_t* row, int i) {
    std::uint64_t value = 0;
    std::memcpy(&value, row + 8 * i, sizeof value);
    return value;
}

bool sameRow(const std::uint8_t* a, const std::uint8_t* b) {
    std::uint64_t differences = 0;
    for (int i = 0; i < rowWords; ++i) {
        differences |= word(a, i) ^ word(b, i);
    }
    return differences == 0;
}

void copyRow(const std::uint8_t* from, std::uint8_t* to) {
    for (int i = 0; i < rowWords; ++i) {
        const std::uint64_t value = word(from, i);
        std::memcpy(to + 8 * i, &value, sizeof value);
    }
}

std::string offScreen(const std::string& figure, double x, double y) {
    return figure + " off the screen at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

const Screen& WholePictureCheck::fixedPicture(const Key& key) {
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
    for (int j = 1; j <= key.marksDrawn; ++j) {
        picture_.pixels[3 * screenWidth + returnMarkX(j)] =
            static_cast<float>(j) <= key.returnsLeft ? magenta : cyan;
        picture_.pixels[4 * screenWidth + returnMarkX(j)] = magenta;
    }
    pictureKey_ = key;
    return picture_;
}

WholePictureCheck::Figures WholePictureCheck::figuresOf(const GameState& game) {
    return {.bomberX = game.bomberX,
            .catcherX = game.catcherX,
            .slotCount = game.slotCount,
            .returnsLeft = game.returnsLeft,
            .score = game.score,
            .waveColour = game.waveColour,
            .bombs = game.bombs};
}

std::optional<std::string> WholePictureCheck::problem(const Screen& screen, const GameState& game) {
    const Figures figures = figuresOf(game);
    // Bit for bit on purpose: any change, to -0 or to a NaN too, is checked again.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison,cert-exp42-c,cert-flp37-c)
    const bool sameFigures = std::memcmp(&figures, &checkedFigures_, sizeof(Figures)) == 0;
    if (!checked_ || screen.changes != checkedChanges_ || !sameFigures) {
        lastAnswer_ = check(screen, game);
        checked_ = true;
        checkedChanges_ = screen.changes;
        checkedFigures_ = figures;
    }
    return lastAnswer_;
}

// Row by row, so that the screen is never copied whole: a row that no figure crosses is compared as
// it is, a row that figures cross is compared once they are put on a copy of it.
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
    const Screen& expected = fixedPicture({.marksDrawn = waveNumber(game) == 1 ? 5 : 8,
                                           .returnsLeft = game.returnsLeft,
                                           .score = game.score});
    int differing = 0;
    std::array<std::uint8_t, screenWidth> bare{};
    for (int y = 0; y < screenHeight; ++y) {
        const std::uint8_t* shown = &screen.pixels[Screen::index(0, y)];
        const std::uint8_t* wanted = &expected.pixels[Screen::index(0, y)];
        bool crossed = false;
        for (const Figure& figure : figures_) {
            if (y >= figure.top && y < figure.top + figure.block->height) {
                if (!crossed) {
                    copyRow(shown, bare.data());
                    crossed = true;
                }
                const std::uint8_t* source =
                    &figure.block->pixels[static_cast<std::size_t>(y - figure.top) *
                                          figure.block->width];
                for (int column = 0; column < figure.block->width; ++column) {
                    bare[figure.left + column] ^= source[column];
                }
            }
        }
        const std::uint8_t* row = crossed ? bare.data() : shown;
        if (!sameRow(row, wanted)) {
            for (int x = 0; x < screenWidth; ++x) {
                differing += row[x] != wanted[x] ? 1 : 0;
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
    if (!onScreen(left, top) || !onScreen(left + block.width - 1, top + block.height - 1)) {
        return false;
    }
    figures_.push_back({&block, left, top});
    return true;
}

}  // namespace frondel
