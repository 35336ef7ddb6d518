// The picture's scaling done on the CPU, for windows whose renderer would do it on the CPU anyway:
// the same sharp filter (integer enlargement, then one smooth scale) or nearest, worked out once
// per window size as source indices and blend weights, so that each frame costs a lookup and at
// most a two-pixel blend per axis for each pixel it draws.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/screen.h"
#include "hosts/live/host_options.h"
#include "hosts/window/changed_rows.h"
#include "hosts/window/layout.h"

namespace frondel::window {

// For each output position along one axis: the source pixel it shows and the neighbour it is
// blended with, and that neighbour's weight in 256ths (0 where the pixel shows one source alone).
struct AxisTaps {
    std::vector<std::uint16_t> near;
    std::vector<std::uint16_t> far;
    std::vector<std::uint16_t> weight;
};

// Sharp: the linear filter of a picture enlarged `preScaled / source` times by repeating pixels,
// sampled at output pixel centres. Nearest: the source pixel under each output pixel's centre.
AxisTaps axisTaps(int source, int preScaled, int output, HostOptions::Filter filter);

// Output rows [first, end) within the box.
struct RowRange {
    int first = 0;
    int end = 0;
};

class Scaler {
  public:
    Scaler(const Box& box, HostOptions::Filter filter);

    const Box& box() const { return box_; }

    // Draws the output rows that show source rows `changed` of 0xRRGGBB pixels, and says which
    // they are; `boxTopLeft` is the box's first pixel in a picture of 32-bit pixels `pitch_px`
    // apart from row to row. The first call after the scaler is made must cover all rows.
    RowRange draw(const std::array<std::uint32_t, screenPixels>& rgb, RowSpan changed,
                  std::uint32_t* boxTopLeft, int pitch_px);

  private:
    // The output rows that show some of source rows first to last.
    RowRange outputRows(int firstSource, int lastSource) const;
    std::uint32_t* line(int sourceRow);
    void widen(const std::uint32_t* sourceRow, std::uint32_t* out) const;
    void blendLines(int row, std::uint32_t* out);
    bool sameAsAbove(int row) const;

    Box box_;
    AxisTaps columns_;
    AxisTaps rows_;
    // Per source row, the first and one past the last output row that shows it.
    std::vector<RowRange> shownIn_;
    // Each source row scaled across, kept from frame to frame: an output row is one of them, or
    // two of them blended.
    std::vector<std::uint32_t> lines_;
};

}  // namespace frondel::window
