#include "play/sprites.h"

#include <string_view>
#include <vector>

namespace frondel {

namespace {

// One string per row, one hexadecimal digit per value, leftmost first.
constexpr std::string_view bomberRows[] = {
    "00AAA000", "02222200", "02222200", "01111100", "11010110", "11111110", "CCC0CCC0", "0DD0DD00",
    "0DDDDD00", "0DD0DD00", "0D0D0D00", "00DDD000", "00CCC000", "00111000", "0FFFFF00", "11111110",
    "FFFFFFF0", "11111110", "FFFFFFF0", "11111110", "FFFFFFF0", "11111110", "F0FFF0F0", "10111010",
    "F0FFF0F0", "10111010", "F0FFF0F0", "10111010", "F0FFF0F0", "F00000F0", "F00000F0", "0F000F00",
};

// The bomber's second picture differs in rows 10, 11, 21 and 22.
constexpr std::string_view bomberAltRows[] = {
    "00AAA000", "02222200", "02222200", "01111100", "11010110", "11111110", "CCC0CCC0", "0DD0DD00",
    "0DDDDD00", "0D0D0D00", "0DD0DD00", "00DDD000", "00CCC000", "00111000", "0FFFFF00", "11111110",
    "FFFFFFF0", "11111110", "FFFFFFF0", "11111110", "F0FFF0F0", "10111010", "F0FFF0F0", "10111010",
    "F0FFF0F0", "10111010", "F0FFF0F0", "10111010", "F0FFF0F0", "F00000F0", "F00000F0", "0F000F00",
};

constexpr std::string_view catcherRows[] = {
    "0CCCCCCCCCCCCCC0", "CCCCCCCCCCCCCCCC", "0000000000000000",
    "8888888888888888", "E8EEEEEEEEEEEE8E", "8888888888888888",
};

constexpr std::string_view bombARows[] = {
    "000D0000", "000D0000", "00010000", "00001000", "00001000", "000B0000", "00BBB000",
    "00BBB000", "03333300", "03333300", "00BBB000", "00BBB000", "000B0000",
};

// The fuse burns the other way in the second picture: rows 1 to 3 differ.
constexpr std::string_view bombBRows[] = {
    "00C00000", "00CC0000", "0001C000", "00001000", "00001000", "000B0000", "00BBB000",
    "00BBB000", "03333300", "03333300", "00BBB000", "00BBB000", "000B0000",
};

void appendTable(std::vector<int>& list, const auto& rows) {
    for (const std::string_view row : rows) {
        for (const char digit : row) {
            list.push_back(digit <= '9' ? digit - '0' : digit - 'A' + 10);
        }
    }
    list.push_back(-1);
}

struct SpriteRecipe {
    SpriteBlock GameState::*block;
    int valuesPerRow;
    int width;
    int height;
};

// The capture keeps 14 columns of the 16-pixel bomber and bomb tables (their last value is always
// 0) and 8 rows of the 6-row catcher table (the last two from the cleared screen).
constexpr SpriteRecipe recipes[] = {
    {&GameState::bomberSprite, 8, 14, 32},  {&GameState::bomberAltSprite, 8, 14, 32},
    {&GameState::catcherSprite, 16, 32, 8}, {&GameState::bombSpriteA, 8, 14, 13},
    {&GameState::bombSpriteB, 8, 14, 13},
};

// The five pixel tables one after another, each ended by -1: 821 colour numbers, each standing
// for two pixels side by side.
const std::vector<int>& pixelTables() {
    static const std::vector<int> list = [] {
        std::vector<int> tables;
        appendTable(tables, bomberRows);
        appendTable(tables, bomberAltRows);
        appendTable(tables, catcherRows);
        appendTable(tables, bombARows);
        appendTable(tables, bombBRows);
        return tables;
    }();
    return list;
}

// Draws the table starting at `readPosition` with `valuesPerRow` values per row from (1, 1) and
// leaves `readPosition` after its -1.
void drawPixelTable(Display& display, std::size_t& readPosition, int valuesPerRow) {
    const std::vector<int>& list = pixelTables();
    constexpr int rowLimit = 1000;
    for (int y = 1; y <= rowLimit; ++y) {
        int x = 1;
        for (int k = 0; k < valuesPerRow; ++k) {
            const int colour = list.at(readPosition++);
            if (colour == -1) {
                return;
            }
            display.drawLine(x, y, x + 1, y, colour);
            x += 2;
        }
    }
}

}  // namespace

void reserveSprites(GameState& game) {
    game.bomberSprite = SpriteBlock::reserve(448);
    game.bomberAltSprite = SpriteBlock::reserve(448);
    game.catcherSprite = SpriteBlock::reserve(512);
    game.bombSpriteA = SpriteBlock::reserve(224);
    game.bombSpriteB = SpriteBlock::reserve(224);
}

void buildSprites(Display& display, GameState& game) {
    std::size_t readPosition = 0;
    for (const SpriteRecipe& recipe : recipes) {
        drawPixelTable(display, readPosition, recipe.valuesPerRow);
        display.captureBlock(1, 1, recipe.width, recipe.height, game.*recipe.block);
        display.clearScreen();
    }
}

}  // namespace frondel
