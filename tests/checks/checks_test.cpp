// The whole-picture check must see any figure that is not where the game says and any pixel the
// fixed picture does not have; otherwise the soak test and the fuzzer would prove nothing.
#include <gtest/gtest.h>

#include <functional>

#include "checks/whole_picture.h"
#include "runs/autoplayer.h"
#include "runs/headless_run.h"

namespace frondel {
namespace {

// The screen and the game at the first tick poll, from `poll` on, with a bomb in the air.
class Snapshot final : public RunObserver {
  public:
    Snapshot(const GameState& game, std::int64_t poll) : game_(game), poll_(poll) {}
    void beforePoll(std::int64_t poll, const Screen& screen) override {
        const bool bombInAir = game_.waveColour != 0 && game_.bombs[1].state != BombState::Idle;
        if (poll >= poll_ && bombInAir) {
            screen_ = screen;
            game = game_;
            throw ProgramEnd{EndReason::limit};
        }
    }
    Screen screen_{};
    GameState game;

  private:
    const GameState& game_;
    std::int64_t poll_;
};

// As the display changes a pixel: the row is marked as changed.
void setPixel(Screen& screen, int x, int y, int colour) {
    screen.pixels[Screen::index(x, y)] = static_cast<std::uint8_t>(colour);
    screen.changedRows(y, y);
}

struct Mutation {
    const char* name;
    std::function<void(Screen&, GameState&)> apply;
};

const Mutation mutations[] = {
    {"a sky pixel", [](Screen& s, GameState&) { setPixel(s, 200, 30, s.at(200, 30) ^ 4); }},
    {"a band pixel", [](Screen& s, GameState&) { setPixel(s, 5, 100, s.at(5, 100) ^ 1); }},
    {"a pixel of text row 2", [](Screen& s, GameState&) { setPixel(s, 110, 12, 7); }},
    {"the score", [](Screen&, GameState& g) { g.score += 10; }},
    {"a return mark", [](Screen&, GameState& g) { g.returnsLeft -= 1; }},
    {"the bomber", [](Screen&, GameState& g) { g.bomberX += 1; }},
    {"the catchers", [](Screen&, GameState& g) { g.catcherX += 16; }},
    {"a bomb's frame", [](Screen&, GameState& g) { g.bombs[1].frame = 3 - g.bombs[1].frame; }},
    {"a bomb's place", [](Screen&, GameState& g) { g.bombs[1].y += 1; }},
    {"a bomb off the screen", [](Screen&, GameState& g) { g.bombs[1].x = 310; }},
    {"a bomb left Idle on the screen", [](Screen&, GameState& g) { g.bombs[1].state = 1; }},
};

TEST(WholePictureCheck, HoldsInPlayAndSeesEveryKindOfDifference) {
    HeadlessRun run(Replay{.clock_ticks = 4321, .items = {}, .closedAt_ns = {}, .ending = {}});
    Autoplayer player(run.game, run.record);
    Snapshot snapshot(run.game, 20'000);
    ObserverList observers{&player, &snapshot};
    run.display.setObserver(&observers);
    ASSERT_EQ(run.run().reason, EndReason::limit);

    EXPECT_EQ(WholePictureCheck().problem(snapshot.screen_, snapshot.game), std::nullopt);
    for (const Mutation& mutation : mutations) {
        Screen screen = snapshot.screen_;
        GameState game = snapshot.game;
        mutation.apply(screen, game);
        EXPECT_NE(WholePictureCheck().problem(screen, game), std::nullopt) << mutation.name;
    }
    // A check that has counted the rows of the unchanged picture must look again at the rows
    // that the mutation touches.
    for (const Mutation& mutation : mutations) {
        Screen screen = snapshot.screen_;
        GameState game = snapshot.game;
        WholePictureCheck check;
        ASSERT_EQ(check.problem(screen, game), std::nullopt) << mutation.name;
        mutation.apply(screen, game);
        EXPECT_NE(check.problem(screen, game), std::nullopt) << mutation.name << ", seen before";
    }
}

}  // namespace
}  // namespace frondel
