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

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "display/screen.h"

namespace frondel {

class WholePictureCheck {
  public:
    // What is wrong with `screen` while `game` plays a wave's ticks: a figure that would not fit
    // on the screen, or how many pixels differ from the fixed picture once the figures are put
    // once more. Nothing when the invariant holds.
    std::optional<std::string> problem(const Screen& screen, const GameState& game);

  private:
    // Everything the answer depends on besides the pixels, compared byte for byte: a
    // difference at worst costs one check more.
    struct Figures {
        float bomberX = 0;
        float catcherX = 0;
        float slotCount = 0;
        float returnsLeft = 0;
        float score = 0;
        float waveColour = 0;
        BombTable bombs;
    };
    static Figures figuresOf(const GameState& game);
    std::optional<std::string> check(const Screen& screen, const GameState& game);

    struct Key {
        int marksDrawn = 0;
        float returnsLeft = 0;
        float score = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // The picture changes only with the marks and the score, so the last one is kept.
    const Screen& fixedPicture(const Key& key);

    // The answer for an unchanged screen with unchanged figures is the last one: most ticks
    // change nothing, and checking them again would only cost time.
    bool checked_ = false;
    std::uint64_t checkedChanges_ = 0;
    Figures checkedFigures_{};
    std::optional<std::string> lastAnswer_;

    // A figure as the check puts it once more: its block and the pixel of its top left corner.
    struct Figure {
        const SpriteBlock* block = nullptr;
        int left = 0;
        int top = 0;
    };
    bool place(const SpriteBlock& block, double x, double y);

    std::optional<Key> pictureKey_;
    Screen picture_{};
    std::vector<Figure> figures_;
};

}  // namespace frondel
