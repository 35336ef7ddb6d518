// A replay watched in a real window host on SDL's dummy video driver: the viewer's Esc ends a
// long seek, and the reading of a long replay, where they have come to.
#include "runner/watched_replay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/program.h"
#include "hosts/window/host.h"
#include "hosts/window/window_fixture.h"

namespace frondel {
namespace {

// The title until the latest close a replay may hold: 700,000 s of virtual time, 1,076,920,774
// polls, which take seconds even headless.
constexpr std::int64_t longClose_ns = 700'000'000'000'000;
constexpr std::int64_t longPolls = 1'076'920'774;

Replay longTitle() {
    Replay replay;
    replay.clock_ticks = 1;
    replay.closedAt_ns = longClose_ns;
    return replay;
}

// The viewer presses Esc once the run has made `poll` polls.
class EscapeAt final : public RunObserver {
  public:
    explicit EscapeAt(std::int64_t poll) : poll_(poll) {}

    void beforePoll(std::int64_t poll, const Screen& /*screen*/) override {
        if (poll == poll_) {
            SDL_Event escape = keyDownEvent(keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
            SDL_PushEvent(&escape);
        }
    }

  private:
    std::int64_t poll_;
};

class WatchedReplayTest : public WindowHostTest {
  protected:
    std::unique_ptr<WindowHost> viewer() {
        HostOptions options = fast();
        options.liveKeys = false;
        return std::make_unique<WindowHost>(options);
    }
};

// However far a seek would go, the viewer's Esc is heard on the way and the run ends there, closed
// where it stood: far short of the end the seek was going to.
TEST_F(WatchedReplayTest, EscStopsALongSeekOnItsWay) {
    WatchedReplay watched(viewer(), {longPolls, longClose_ns});
    Replay record = longTitle();
    Display display(watched, record);
    watched.follow(display);
    EscapeAt escape(100'000);
    display.setObserver(&escape);
    pushKey(keysym(SDL_SCANCODE_END, SDLK_END));
    GameState game;
    EXPECT_EQ(runProgram(display, game).reason, EndReason::closed);
    EXPECT_GT(display.pollCount(), 100'000);
    EXPECT_LT(display.pollCount(), longPolls / 2);
    EXPECT_EQ(record.closedAt_ns, display.virtualTime_ns());
}

TEST_F(WatchedReplayTest, EscStopsTheReadingOfALongReplay) {
    std::unique_ptr<WindowHost> shown = viewer();
    pushKey(keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    const ReplayLength length = measureReplay(longTitle(), *shown);
    EXPECT_LT(length.lastPoll, longPolls / 2);
    EXPECT_LT(length.end_ns, longClose_ns / 2);
}

}  // namespace
}  // namespace frondel
