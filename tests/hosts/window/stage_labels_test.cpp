// What the window draws at its bottom edge for where the game stands: the bonus screen's hint and
// the HUD badge, each as its setting says, told by the strips of blue around their lines.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "hosts/window/overlay.h"
#include "window_fixture.h"

namespace frondel {
namespace {

using live::GameStatus;
using Stage = GameStatus::Stage;
using Span = std::optional<std::pair<int, int>>;

SDL_Window* shownWindow() {
    SDL_Window* shown = nullptr;
    for (Uint32 id = 1; shown == nullptr && id < 1000; ++id) {
        shown = SDL_GetWindowFromID(id);
    }
    return shown;
}

// The columns from the first to past the last of `colour` in the window's row `y`, at scale 1.
Span spanOf(std::uint32_t colour, int y) {
    const SDL_Surface* surface = SDL_GetWindowSurface(shownWindow());
    std::vector<std::uint32_t> row(screenWidth);
    SDL_ConvertPixels(screenWidth, 1, surface->format->format,
                      static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::ptrdiff_t>(y) * surface->pitch,
                      surface->pitch, SDL_PIXELFORMAT_RGB888, row.data(), screenWidth * 4);
    Span span;
    for (int x = 0; x < screenWidth; ++x) {
        if ((row[static_cast<std::size_t>(x)] & 0xFFFFFFU) == colour) {
            span = {span ? span->first : x, x + 1};
        }
    }
    return span;
}

struct Case {
    const char* name;
    GameStatus status;
    bool hints;
    bool hud;
    Span upper;  // the top padding row of the upper of two bottom lines, y 175
    Span lower;  // that of the line along the bottom edge, y 187
};

// "Any key: next wave" is 18 characters, 148 pixels with its blue, centred from x 86; the badge
// "SCORE 2035 WAVE 2 RETURNS 0 BEST 9000" 37, from x 10; "SCORE 0 WAVE 1 RETURNS 5 BEST 0" 31,
// from x 34. Lines stack up from 2 pixels above the bottom, 12 rows each.
TEST_F(WindowHostTest, TheBonusHintAndTheBadgeStandAtTheBottomEdgeAsTheSettingsSay) {
    const GameStatus bonus{Stage::bonus, 2035, 2, 0, 9000};
    const GameStatus wave{Stage::wave, 0, 1, 5, 0};
    const GameStatus title{Stage::title, 0, 0, 0, 9000};
    const std::pair hint{86, 234};
    for (const Case& c : {
             Case{"bonus", bonus, true, true, hint, std::pair{10, 310}},
             Case{"bonus without hints", bonus, false, true, std::nullopt, std::pair{10, 310}},
             Case{"bonus without the badge", bonus, true, false, std::nullopt, hint},
             Case{"wave", wave, true, true, std::nullopt, std::pair{34, 286}},
             Case{"title", title, true, true, std::nullopt, std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        HostOptions options = fast();
        options.scale = 1;
        options.aspect = HostOptions::Aspect::square;
        options.filter = HostOptions::Filter::nearest;
        options.titleHint = c.hints;
        options.hud = c.hud;
        options.badge = "-";  // no title hint of the first key's
        screen.pixels.fill(0);
        screen.palette = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};  // 0 is black
        ++screen.changes;
        WindowHost host(options);
        host.showStatus(c.status);
        Replay record;
        host.keepPace(250'000'000, screen, record);
        Screen paper = screen;
        paper.pixels.fill(window::labelPaper);
        std::array<std::uint32_t, screenPixels> blue{};
        toRgb(paper, blue);
        EXPECT_EQ(spanOf(blue[0], 175), c.upper);
        EXPECT_EQ(spanOf(blue[0], 187), c.lower);
    }
}

}  // namespace
}  // namespace frondel
