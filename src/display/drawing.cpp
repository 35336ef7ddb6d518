// Points, lines and circles: drawn in a colour argument, clipped to the screen, never failing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "display/costs.h"
#include "display/display.h"
#include "display/pixel.h"

namespace frondel {

namespace {

constexpr int maxX = screenWidth - 1;
constexpr int maxY = screenHeight - 1;

enum Outcode : unsigned { inside = 0, left = 1, right = 2, top = 4, bottom = 8 };

unsigned outcode(double x, double y) {
    unsigned code = inside;
    if (x < 0) {
        code |= left;
    } else if (x > maxX) {
        code |= right;
    }
    if (y < 0) {
        code |= top;
    } else if (y > maxY) {
        code |= bottom;
    }
    return code;
}

struct Segment {
    double x1, y1, x2, y2;
};

// Cohen-Sutherland in floating point, left and right edges before top and bottom. Returns false
// when nothing of the segment lies on the screen.
bool clipToScreen(Segment& s) {
    for (;;) {
        const unsigned code1 = outcode(s.x1, s.y1);
        const unsigned code2 = outcode(s.x2, s.y2);
        if ((code1 | code2) == inside) {
            return true;
        }
        if ((code1 & code2) != 0) {
            return false;
        }
        const unsigned code = code1 != inside ? code1 : code2;
        double x = 0;
        double y = 0;
        if ((code & left) != 0) {
            x = 0;
            y = s.y1 + (s.y2 - s.y1) * (0 - s.x1) / (s.x2 - s.x1);
        } else if ((code & right) != 0) {
            x = maxX;
            y = s.y1 + (s.y2 - s.y1) * (maxX - s.x1) / (s.x2 - s.x1);
        } else if ((code & top) != 0) {
            x = s.x1 + (s.x2 - s.x1) * (0 - s.y1) / (s.y2 - s.y1);
            y = 0;
        } else {
            x = s.x1 + (s.x2 - s.x1) * (maxY - s.y1) / (s.y2 - s.y1);
            y = maxY;
        }
        if (code == code1) {
            s.x1 = x;
            s.y1 = y;
        } else {
            s.x2 = x;
            s.y2 = y;
        }
    }
}

// Two points of an ellipse's step that share a row, mirrored about its centre column.
void plotPair(std::uint8_t* pixels, int row, int left, int right, std::uint8_t colour) {
    if (row < 0 || row >= screenHeight) {
        return;
    }
    std::uint8_t* const line = pixels + Screen::index(0, row);
    if (left >= 0 && left < screenWidth) {
        line[left] = colour;
    }
    if (right >= 0 && right < screenWidth) {
        line[right] = colour;
    }
}

// The four points of an ellipse's step, mirrored about its centre.
void plotFour(std::uint8_t* pixels, int xc, int yc, int dx, int dy, int colour) {
    const auto c = static_cast<std::uint8_t>(colour);
    plotPair(pixels, yc - dy, xc - dx, xc + dx, c);
    plotPair(pixels, yc + dy, xc - dx, xc + dx, c);
}

// The integer midpoint walk over one quarter of an ellipse with radii rx and ry, in two regions,
// calling plot(dx, dy) at each of its points; the caller mirrors them about the centre.
template <typename Plot>
void walkEllipse(std::int64_t rx, std::int64_t ry, Plot plot) {
    const std::int64_t m = std::max(rx, ry);
    const std::int64_t s = 100 * m * m;
    const std::int64_t a = (s / rx) / rx;
    const std::int64_t b = (s / ry) / ry;
    std::int64_t px = 0;
    std::int64_t py = ry;
    std::int64_t e = b * ry * ry - s;
    std::int64_t tx = 0;
    std::int64_t ty = 2 * b * ry;
    while (tx < ty) {
        plot(static_cast<int>(px), static_cast<int>(py));
        const std::int64_t u = tx + a;
        const std::int64_t v = ty - b;
        if (2 * e + 2 * u >= v) {
            --py;
            e -= v;
            ty = v - b;
        }
        ++px;
        e += u;
        tx = u + a;
    }
    while (py >= 0) {
        plot(static_cast<int>(px), static_cast<int>(py));
        const std::int64_t u = tx + a;
        const std::int64_t v = ty - b;
        if (e + u / 2 <= v) {
            ++px;
            e += u;
            tx = u + a;
        }
        --py;
        e -= v;
        ty = v - b;
    }
}

// A point of a quarter of an ellipse, relative to its centre.
struct QuarterPoint {
    std::int16_t dx = 0;
    std::int16_t dy = 0;
};
using Quarter = std::vector<QuarterPoint>;

Quarter walkQuarter(std::int64_t rx, std::int64_t ry) {
    Quarter points;
    walkEllipse(rx, ry, [&](int dx, int dy) {
        points.push_back({static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy)});
    });
    return points;
}

// The quarters of the ellipses of the game's sizes are walked once in a process and kept: every
// game draws the same few hundred in its title disc and its explosion, and the tests and the
// fuzzer play thousands of games. The program runs on one thread.
const Quarter& quarter(std::int64_t rx, std::int64_t ry, Quarter& scratch) {
    constexpr std::int64_t keptRadius = 255;
    if (rx > keptRadius || ry > keptRadius) {
        scratch = walkQuarter(rx, ry);
        return scratch;
    }
    static std::unordered_map<std::int64_t, Quarter> kept;
    const auto [place, walked] = kept.try_emplace(rx * (keptRadius + 1) + ry);
    if (walked) {
        place->second = walkQuarter(rx, ry);
    }
    return place->second;
}

}  // namespace

void Display::setPixel(int x, int y, int colour) {
    if (onScreen(x, y)) {
        screen_.pixels[Screen::index(x, y)] = static_cast<std::uint8_t>(colour);
    }
}

void Display::clearScreen() {
    spend(costs::clear_ns);
    screen_.pixels.fill(0);
    screen_.changedAllRows();
    cursor_ = TextCursor{};
}

void Display::plotPoint(double x, double y, int colour) {
    spend(costs::point_ns);
    const int row = toPixel(y);
    setPixel(toPixel(x), row, colour & 15);
    screen_.changedRows(row, row);
}

void Display::drawLine(double x1, double y1, double x2, double y2, int colour) {
    spend(costs::line_ns);
    int px1 = toPixel(x1);
    int py1 = toPixel(y1);
    int px2 = toPixel(x2);
    int py2 = toPixel(y2);
    if (!onScreen(px1, py1) || !onScreen(px2, py2)) {
        Segment s{double(px1), double(py1), double(px2), double(py2)};
        if (!clipToScreen(s)) {
            return;
        }
        px1 = toPixel(s.x1);
        py1 = toPixel(s.y1);
        px2 = toPixel(s.x2);
        py2 = toPixel(s.y2);
    }
    drawRasterLine(px1, py1, px2, py2, colour & 15);
    screen_.changedRows(std::min(py1, py2), std::max(py1, py2));
}

// From the left end, one pixel per step along the major axis (x when dx >= dy).
void Display::drawRasterLine(int x1, int y1, int x2, int y2, int colour) {
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // A row, as the playfield's bands and the explosion's flashes draw them, is filled at once.
    if (y1 == y2) {
        const int left = std::max(x1, 0);
        const int right = std::min(x2, screenWidth - 1);
        if (y1 >= 0 && y1 < screenHeight && left <= right) {
            std::uint8_t* const row = screen_.pixels.data() + Screen::index(0, y1);
            std::fill(row + left, row + right + 1, static_cast<std::uint8_t>(colour));
        }
        return;
    }
    const int dx = x2 - x1;
    const int dy = std::abs(y2 - y1);
    const int stepY = y2 >= y1 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    int d = 2 * minor - major;
    int x = x1;
    int y = y1;
    setPixel(x, y, colour);
    for (int i = 0; i < major; ++i) {
        if (d >= 0) {
            if (xMajor) {
                y += stepY;
            } else {
                ++x;
            }
            d += 2 * minor - 2 * major;
        } else {
            d += 2 * minor;
        }
        if (xMajor) {
            ++x;
        } else {
            y += stepY;
        }
        setPixel(x, y, colour);
    }
}

// The game's circle is an ellipse: horizontal radius r, vertical radius r x 5/6, so that it looks
// round with the tall pixels of 320 x 200 on a 4:3 screen. An integer midpoint walk traces it in
// two regions.
void Display::drawCircle(double x, double y, double r, int colour) {
    spend(costs::circle_ns);
    constexpr double aspect = 0.833333313465118408203125;  // 0.8333333 as a float
    // Where 100 x M^2 would overflow 32 bits the circle is refused; the game never comes close.
    constexpr double largestRadius = 4634;
    if (!(r >= -largestRadius && r <= largestRadius)) {
        return;
    }
    const int xc = toPixel(x);
    const int yc = toPixel(y);
    const std::int64_t rx = std::max(1, std::abs(toPixel(r)));
    const std::int64_t ry = std::max(1, std::abs(toPixel(r * aspect)));
    const int c = colour & 15;
    // The same ellipse over itself, with nothing drawn in between, changes no pixel: the title
    // disc, growing by a quarter pixel a circle, draws each of its ellipses about four times.
    const DrawnCircle circle{xc, yc, rx, ry, c, screen_.changes};
    if (circle == lastCircle_) {
        return;
    }
    Quarter scratch;
    const Quarter& points = quarter(rx, ry, scratch);
    std::uint8_t* const pixels = screen_.pixels.data();
    const bool whollyOnScreen = onScreen(static_cast<int>(xc - rx), static_cast<int>(yc - ry)) &&
                                onScreen(static_cast<int>(xc + rx), static_cast<int>(yc + ry));
    if (whollyOnScreen) {
        // As most of the title disc's ellipses are: no point needs clipping.
        const auto colourByte = static_cast<std::uint8_t>(c);
        for (const auto [dx, dy] : points) {
            std::uint8_t* const above = pixels + Screen::index(xc, yc - dy);
            std::uint8_t* const below = pixels + Screen::index(xc, yc + dy);
            above[-dx] = colourByte;
            above[dx] = colourByte;
            below[-dx] = colourByte;
            below[dx] = colourByte;
        }
    } else {
        // The walk goes from the top of the quarter down to its middle row. The points of rows
        // whose both mirror images lie above and below the screen, as the widest of the title
        // disc's ellipses have, come first and are passed over.
        const std::int64_t farthestRow = std::max(yc, maxY - yc);
        const auto shown =
            std::partition_point(points.begin(), points.end(),
                                 [&](const QuarterPoint& point) { return point.dy > farthestRow; });
        for (auto point = shown; point != points.end(); ++point) {
            plotFour(pixels, xc, yc, point->dx, point->dy, c);
        }
    }
    screen_.changedRows(static_cast<int>(yc - ry), static_cast<int>(yc + ry));
    lastCircle_ = circle;
    lastCircle_->changes = screen_.changes;
}

}  // namespace frondel
