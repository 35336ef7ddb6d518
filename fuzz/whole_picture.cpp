#include "fuzz/whole_picture.h"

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

// False, with the screen untouched, when the block would not lie wholly on the screen.
bool putOnce(Screen& screen, const SpriteBlock& block, double x, double y) {
    const int left = toPixel(x);
    const int top = toPixel(y);
    if (!onScreen(left, top) || !onScreen(left + block.width - 1, top + block.height - 1)) {
        return false;
    }
    for (int row = 0; row < block.height; ++row) {
        for (int column = 0; column < block.width; ++column) {
            screen.pixels[(top + row) * screenWidth + left + column] ^=
                block.pixels[row * block.width + column];
        }
    }
    return true;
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

std::optional<std::string> WholePictureCheck::check(const Screen& screen, const GameState& game) {
    bare_.pixels = screen.pixels;
    if (!putOnce(bare_, game.bomberSprite, game.bomberX, bomberTop)) {
        return offScreen("the bomber", game.bomberX, bomberTop);
    }
    const double rightCatcherX = double{game.catcherX} + catcherGap;
    if (!putOnce(bare_, game.catcherSprite, game.catcherX, catcherTop) ||
        !putOnce(bare_, game.catcherSprite, rightCatcherX, catcherTop)) {
        return offScreen("a catcher", game.catcherX, catcherTop);
    }
    const int slots = whole(game.slotCount);
    for (int slot = 1; slot <= slots; ++slot) {
        const BombSlot& bomb = game.bombs[slot];
        const bool live = bomb.state == BombState::Falling || bomb.state == BombState::Rebounding;
        if (live && !putOnce(bare_, bombSprite(game, bomb), bomb.x, bomb.y)) {
            return offScreen("bomb " + std::to_string(slot), bomb.x, bomb.y);
        }
    }
    const Screen& expected = fixedPicture({.marksDrawn = waveNumber(game) == 1 ? 5 : 8,
                                           .returnsLeft = game.returnsLeft,
                                           .score = game.score});
    if (bare_.pixels == expected.pixels) {
        return std::nullopt;
    }
    int differing = 0;
    for (std::size_t i = 0; i < bare_.pixels.size(); ++i) {
        differing += bare_.pixels[i] != expected.pixels[i] ? 1 : 0;
    }
    return std::to_string(differing) + " pixels differ from the fixed picture";
}

}  // namespace frondel
