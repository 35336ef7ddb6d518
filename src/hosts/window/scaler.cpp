/*
 * Scales the picture into a box of pixels in two passes, first across and then down. Constructing
 * a Scaler works out the taps of both axes and, from the row taps, which output rows show each
 * source row. A draw then widens the changed source rows into lines_ and copies or blends those
 * lines into the output rows that show them. Because lines_ outlives the call, a changed row can
 * be blended with a neighbour widened in an earlier draw.
 */
#include "hosts/window/scaler.h"

#include <algorithm>
#include <cstring>

namespace frondel::window {

namespace {

constexpr int fullWeight = 256;

// a and b mixed channel by channel, b weighing `weight` 256ths; red and blue share one multiply.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = fullWeight - weight;
    // The two weights add up to 256, so blue's sum is at most 0xFF80 with its rounding half and
    // cannot carry into red, 16 bits above it.
    const std::uint32_t redBlue =
        (((a & 0xFF00FFU) * keep + (b & 0xFF00FFU) * weight + 0x800080U) >> 8) & 0xFF00FFU;
    const std::uint32_t green =
        (((a & 0x00FF00U) * keep + (b & 0x00FF00U) * weight + 0x008000U) >> 8) & 0x00FF00U;
    return redBlue | green;
}

// Output pixel o's centre, in enlarged pixels, is (o + 0.5) * preScaled / output - 0.5; the
// linear filter mixes the enlarged pixel before it with the one after it, clamped at the edges.
void sharpTap(int o, int source, int preScaled, int output, AxisTaps& taps) {
    const int factor = preScaled / source;
    // The centre is kept as a fraction over 2 * output, so the sums stay in integers. With source
    // and preScaled 200 and output 240, o = 1 gives 360 / 480: enlarged pixel 0 before, 1 after,
    // weight 192.
    const std::int64_t position = std::int64_t{2 * o + 1} * preScaled - output;
    const std::int64_t span = std::int64_t{2} * output;
    const int before = position < 0 ? 0 : static_cast<int>(position / span);
    const std::int64_t rest = position < 0 ? 0 : position % span;
    const int after = std::min(before + 1, preScaled - 1);
    const auto near = static_cast<std::uint16_t>(before / factor);
    const auto far = static_cast<std::uint16_t>(after / factor);
    const auto weight = static_cast<std::uint16_t>((rest * fullWeight + span / 2) / span);
    // At a factor of 3, enlarged pixels 3 and 4 both repeat source pixel 1, so there is nothing to
    // blend; the weight of 0 lets draw copy the line instead.
    const bool mixed = near != far && weight != 0;
    taps.near.push_back(near);
    taps.far.push_back(mixed ? far : near);
    taps.weight.push_back(mixed ? weight : 0);
}

void nearestTap(int o, int source, int output, AxisTaps& taps) {
    // From 200 source rows to 240 output rows, rows 2 and 3 give 1000 / 480 and 1400 / 480, so
    // both show source row 2.
    const auto near =
        static_cast<std::uint16_t>(std::int64_t{2 * o + 1} * source / (std::int64_t{2} * output));
    taps.near.push_back(near);
    taps.far.push_back(near);
    taps.weight.push_back(0);
}

}  // namespace

AxisTaps axisTaps(int source, int preScaled, int output, HostOptions::Filter filter) {
    AxisTaps taps;
    for (int o = 0; o < output; ++o) {
        if (filter == HostOptions::Filter::sharp) {
            sharpTap(o, source, preScaled, output, taps);
        } else {
            nearestTap(o, source, output, taps);
        }
    }
    return taps;
}

Scaler::Scaler(const Box& box, HostOptions::Filter filter)
    : box_(box),
      shownIn_(screenHeight, RowRange{box.height, 0}),
      lines_(static_cast<std::size_t>(box.width) * screenHeight) {
    const Size enlarged = preScaledSize(box);
    columns_ = axisTaps(screenWidth, enlarged.width, box.width, filter);
    rows_ = axisTaps(screenHeight, enlarged.height, box.height, filter);
    // Each range starts inverted, as {height, 0}, so the first output row found sets both ends; a
    // source row that no output row shows keeps an empty range.
    for (int y = 0; y < box.height; ++y) {
        // Both taps count: a blended output row must be redrawn when either of its source rows
        // changes.
        for (const std::uint16_t source : {rows_.near[y], rows_.far[y]}) {
            RowRange& range = shownIn_[source];
            range = {std::min(range.first, y), std::max(range.end, y + 1)};
        }
    }
}

RowRange Scaler::outputRows(int firstSource, int lastSource) const {
    RowRange rows{box_.height, 0};
    for (int source = firstSource; source <= lastSource; ++source) {
        rows = {std::min(rows.first, shownIn_[source].first),
                std::max(rows.end, shownIn_[source].end)};
    }
    return rows;
}

std::uint32_t* Scaler::line(int sourceRow) {
    return &lines_[static_cast<std::size_t>(sourceRow) * box_.width];
}

RowRange Scaler::draw(const std::array<std::uint32_t, screenPixels>& rgb, RowSpan changed,
                      std::uint32_t* boxTopLeft, int pitch_px) {
    for (int source = changed.first; source <= changed.last; ++source) {
        widen(&rgb[Screen::index(0, source)], line(source));
    }
    const RowRange rows = outputRows(changed.first, changed.last);
    const std::size_t lineBytes = sizeof(std::uint32_t) * static_cast<std::size_t>(box_.width);
    for (int y = rows.first; y < rows.end; ++y) {
        std::uint32_t* out = boxTopLeft + static_cast<std::ptrdiff_t>(y) * pitch_px;
        // Equal taps give equal pixels, so the row above is copied. The first row is left out
        // because row 0 has none above it, in the taps or in the pixels.
        if (y > rows.first && sameAsAbove(y)) {
            std::memcpy(out, out - pitch_px, lineBytes);
        } else if (rows_.weight[y] == 0) {
            std::memcpy(out, line(rows_.near[y]), lineBytes);
        } else {
            blendLines(y, out);
        }
    }
    return rows;
}

bool Scaler::sameAsAbove(int row) const {
    return rows_.near[row] == rows_.near[row - 1] && rows_.far[row] == rows_.far[row - 1] &&
           rows_.weight[row] == rows_.weight[row - 1];
}

void Scaler::widen(const std::uint32_t* sourceRow, std::uint32_t* out) const {
    for (int x = 0; x < box_.width; ++x) {
        const std::uint32_t near = sourceRow[columns_.near[x]];
        out[x] = columns_.weight[x] == 0
                     ? near
                     : blend(near, sourceRow[columns_.far[x]], columns_.weight[x]);
    }
}

// The width is read once: a store through `out` could otherwise change it as far as the compiler
// knows, which keeps the loop from being vectorised.
void Scaler::blendLines(int row, std::uint32_t* out) {
    const std::uint32_t* upper = line(rows_.near[row]);
    const std::uint32_t* lower = line(rows_.far[row]);
    const std::uint32_t weight = rows_.weight[row];
    const int width = box_.width;
    for (int x = 0; x < width; ++x) {
        out[x] = blend(upper[x], lower[x], weight);
    }
}

}  // namespace frondel::window
