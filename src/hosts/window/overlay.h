// How the window draws its own words over the game's picture (window::Captions says which): the
// speed, PAUSED, REPLAY, CAPS LOCK, panels. They are drawn into a copy that only the window shows,
// in the game's own 8 x 8 font, so they never reach the game's picture, the screenshots or the
// record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/screen.h"

namespace frondel::window {

struct Label {
    // Lines at one place stack: down from the top corners, up from the bottom, and the centre's
    // lines share one panel.
    enum class Place : std::uint8_t { topLeft, topRight, centre, bottom };
    std::string text;
    Place place = Place::centre;

    friend bool operator==(const Label&, const Label&) = default;
};

using Labels = std::vector<Label>;

// What the window shows over the game's picture.
struct Overlay {
    Labels labels;
    int progress_px = -1;  // the columns of the progress bar that are done; -1 for no bar

    friend bool operator==(const Overlay&, const Overlay&) = default;
};

// Colour numbers that show white and blue under every palette the game loads.
inline constexpr std::uint8_t labelInk = 15;
inline constexpr std::uint8_t labelPaper = 1;

// `game` with `labels` drawn over it, white on blue; text beyond the picture's edge is cut off.
void drawLabels(const Screen& game, const Labels& labels, Screen& out);

inline constexpr int progressHeight = 2;
// A bar along the bottom rows of `out`: white for the `done_px` columns from the left, blue for
// the rest.
void drawProgress(int done_px, Screen& out);

}  // namespace frondel::window
