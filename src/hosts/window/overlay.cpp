/*
 * Draws labels and a progress bar straight into the pixels of a 320 x 200 screen. drawLabels()
 * first replaces the whole output with the game's picture, then draws the corner and bottom
 * strips, then the centre panel, which covers them where they meet. Since that copy wipes what was
 * there, drawProgress() has to come after drawLabels() on the same screen. Both fill() and write()
 * clip, so the layout code may hand them positions beyond the edges.
 */
#include "hosts/window/overlay.h"

#include <algorithm>
#include <cstddef>

#include "display/font.h"

namespace frondel::window {

namespace {

constexpr int glyphSize = 8;
constexpr int padding = 2;  // blue around the text
constexpr int lineHeight = glyphSize + 2 * padding;
constexpr int margin = 2;  // between a corner label and the picture's edge
constexpr int panelLine = glyphSize + padding;

int textWidth(const std::string& text) {
    return static_cast<int>(text.size()) * glyphSize;
}

// A box wholly outside the picture leaves both loops with nothing to do.
void fill(Screen& out, int x, int y, int width, int height, std::uint8_t colour) {
    const int left = std::max(x, 0);
    const int right = std::min(x + width, screenWidth);
    for (int row = std::max(y, 0); row < std::min(y + height, screenHeight); ++row) {
        for (int column = left; column < right; ++column) {
            out.pixels[Screen::index(column, row)] = colour;
        }
    }
}

void write(Screen& out, int x, int y, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Without the cast, codes above 127 would be negative indexes where char is signed.
        const Glyph& glyph = fontGlyphs[static_cast<unsigned char>(text[i])];
        for (int row = 0; row < glyphSize; ++row) {
            for (int column = 0; column < glyphSize; ++column) {
                const int px = x + static_cast<int>(i) * glyphSize + column;
                const int py = y + row;
                // The top bit of a glyph's row is its leftmost pixel.
                const bool ink = (glyph[static_cast<std::size_t>(row)] & (0x80U >> column)) != 0;
                if (ink && px >= 0 && px < screenWidth && py >= 0 && py < screenHeight) {
                    out.pixels[Screen::index(px, py)] = labelInk;
                }
            }
        }
    }
}

// One line in its own strip of blue, `x` its left edge.
void line(Screen& out, int x, int y, const std::string& text) {
    fill(out, x, y, textWidth(text) + 2 * padding, lineHeight, labelPaper);
    write(out, x + padding, y + padding, text);
}

std::vector<std::string> linesAt(const Labels& labels, Label::Place place) {
    std::vector<std::string> lines;
    for (const Label& label : labels) {
        if (label.place == place) {
            lines.push_back(label.text);
        }
    }
    return lines;
}

void corners(Screen& out, const Labels& labels) {
    int y = margin;
    for (const std::string& text : linesAt(labels, Label::Place::topLeft)) {
        line(out, margin, y, text);
        y += lineHeight;
    }
    y = margin;
    for (const std::string& text : linesAt(labels, Label::Place::topRight)) {
        // The strip is the text plus padding on both sides: six letters take 52 columns, so it
        // starts at 266 and ends at the margin, 318.
        line(out, screenWidth - margin - textWidth(text) - 2 * padding, y, text);
        y += lineHeight;
    }
    const std::vector<std::string> bottom = linesAt(labels, Label::Place::bottom);
    // The first line moves up as lines are added, so the last one keeps its place: two lines start
    // at rows 174 and 186 and end at row 198.
    y = screenHeight - margin - static_cast<int>(bottom.size()) * lineHeight;
    for (const std::string& text : bottom) {
        line(out, (screenWidth - textWidth(text)) / 2 - padding, y, text);
        y += lineHeight;
    }
}

// The centre's lines in one panel, each line centred in it.
void panel(Screen& out, const Labels& labels) {
    const std::vector<std::string> lines = linesAt(labels, Label::Place::centre);
    if (lines.empty()) {
        return;
    }
    int widest = 0;
    for (const std::string& text : lines) {
        widest = std::max(widest, textWidth(text));
    }
    // Leaves 4 pixels of blue on each side of the widest line.
    const int width = widest + 4 * padding;
    // Each line already brings 2 rows of spacing below it, so three paddings are enough for 4 blue
    // rows above and below: two lines make 26 rows. Lines longer than 40 characters push x below 0
    // and lose both ends.
    const int height = static_cast<int>(lines.size()) * panelLine + 3 * padding;
    const int x = (screenWidth - width) / 2;
    const int y = (screenHeight - height) / 2;
    fill(out, x, y, width, height, labelPaper);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        write(out, (screenWidth - textWidth(lines[i])) / 2,
              y + 2 * padding + static_cast<int>(i) * panelLine, lines[i]);
    }
}

}  // namespace

void drawProgress(int done_px, Screen& out) {
    // Keeps both widths below from going negative; -1 draws a bar that is all blue.
    const int done = std::clamp(done_px, 0, screenWidth);
    fill(out, 0, screenHeight - progressHeight, done, progressHeight, labelInk);
    fill(out, done, screenHeight - progressHeight, screenWidth - done, progressHeight, labelPaper);
}

void drawLabels(const Screen& game, const Labels& labels, Screen& out) {
    out.pixels = game.pixels;
    out.palette = game.palette;
    // Counted up on the output itself, not copied from the game, so a change of labels over a
    // still picture counts as well.
    ++out.changes;
    corners(out, labels);
    panel(out, labels);
}

}  // namespace frondel::window
