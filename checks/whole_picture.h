// The whole-picture invariant of play. While a wave's ticks run, the screen is the fixed picture
// with the moving figures put on it by exclusive-or, and nothing else: putting the bomber, both
// catchers and every live bomb once more on a copy of the screen must give back the fixed picture
// exactly. Any erase that misses its draw, or any stray pixel, shows up as a difference.
//
// The fixed picture of a wave, pixel by pixel:
// - rows 50 to 149 colour 2, rows 150 to 177 and 179 colour 8, rows 178 and 180 to 199 colour 5;
// - text row 1 (y 0 to 7): the score as the score line prints it, blue glyphs on colour 0 from
//   column 1, and colour 0 to the right of it (the score only grows, so no older digits remain);
// - the return marks at x 300 - 2j for the j = 1 to 5 marks of wave 1, 1 to 8 of later waves:
//   row 4 colour 5; row 3 colour 5 while j is at most returnsLeft, else the cyan a return leaves;
// - colour 0 everywhere else above row 50, text row 2 included: the bonus line is not shown
//   during ticks, and the spaces that cleared it paint colour 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "display/screen.h"

namespace frondel {

// The colour of row y of the fixed picture below the text rows: the bands and the line.
int bandColour(int y);

// A screen with only `score` on it, printed as the score line prints it.
Screen printedScore(float score);

// What the checks of a tick look at besides the pixels, as the bits of its numbers: the figures'
// places, what the fixed picture shows, the state, place and frame of every bomb in use, and the
// screen's change count. Two looks that see the same get the same answers, so a tick that changed
// none of it need not be checked again: most ticks only count. A difference at worst costs one
// check more, so -0 and NaN are told apart too.
class Glance {
  public:
    // Whether anything differs from the last look, or there was none; remembers what it saw.
    bool changed(const Screen& screen, const GameState& game);
    // The next look differs, whatever it sees.
    void forget() { seen_ = false; }

  private:
    static constexpr std::size_t gameNumbers = 6;
    bool seen_ = false;
    std::uint64_t changes_ = 0;
    std::array<std::uint32_t, gameNumbers> numbers_{};
    int slots_ = 0;
    // A bomb as the checks see it: its state, its place and its frame.
    using BombBits = std::array<std::uint32_t, 4>;
    std::array<BombBits, bombSlots> bombs_{};
};

class WholePictureCheck {
  public:
    // What is wrong with `screen` while `game` plays a wave's ticks: a figure that would not fit
    // on the screen, or how many pixels differ from the fixed picture once the figures are put
    // once more. Nothing when the invariant holds. One check follows one screen and one game
    // through a run: it looks again only at the rows the screen marks as changed since the last
    // call (Screen::rowChanges) and at those the figures crossed or cross.
    const std::optional<std::string>& problem(const Screen& screen, const GameState& game);

  private:
    std::optional<std::string> check(const Screen& screen, const GameState& game);

    struct Key {
        int marksDrawn = 0;
        float returnsLeft = 0;
        float score = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // The picture changes only with the marks and the score, so the last one is kept.
    const Screen& fixedPicture(const Key& key);

    // The answer for an unchanged screen with unchanged figures is the last one.
    Glance glance_;
    std::optional<std::string> lastAnswer_;

    // A figure as the check puts it once more: its block and the pixel of its top left corner.
    struct Figure {
        const SpriteBlock* block = nullptr;
        int left = 0;
        int top = 0;
        friend bool operator==(const Figure&, const Figure&) = default;
    };
    bool place(const SpriteBlock& block, double x, double y);

    // The rows whose count may differ from the last one: those the screen has changed since, those
    // a figure that moved or came or went crosses now or crossed then, and all of them when the
    // fixed picture or a block's pixels changed. A tick changes a few rows of the 200.
    void markChangedRows(const Screen& screen, const Key& key);
    bool blocksChanged();
    int differingInRow(int y, const std::uint8_t* shown, const std::uint8_t* wanted);

    std::optional<Key> pictureKey_;
    Screen picture_{};
    std::vector<Figure> figures_;
    // A row of the screen, exclusive-or the fixed picture and the figures that cross it.
    std::array<std::uint8_t, screenWidth> difference_{};

    // What the rows were counted against last: the screen's change count, the fixed picture, the
    // figures and the pixels of their blocks; and each row's count of differing pixels then.
    std::uint64_t rowsCountedAt_ = 0;
    std::optional<Key> rowsKey_;
    std::vector<Figure> countedFigures_;
    struct BlockCopy {
        const SpriteBlock* block = nullptr;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;
    };
    std::vector<BlockCopy> countedBlocks_;
    std::array<int, screenHeight> rowDiffering_{};
    std::array<bool, screenHeight> rowChanged_{};
};

}  // namespace frondel
