// Attract mode in a real window host on SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/program.h"
#include "hosts/headless/host.h"
#include "hosts/window/host.h"
#include "runner/demo_host.h"
#include "runs/autoplayer.h"

namespace frondel {
namespace {

// Runs the game with the autoplayer at the keys, first in a window host where a player interrupts
// it, then without a window to compare two ways of keeping the record. The autoplayer and the
// Display share one Replay: the first adds keys to it and the second hands them to the game. An
// observer set on the Display is called before a poll, and that is where moves and the typed event
// come in. It has to be set before runProgram, which returns only when the run is over.
SDL_Event typedX() {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, "x", sizeof event.text.text - 1);
    return event;
}

// Pause pressed with the left Ctrl held. It is a key event and not text, so it reaches the host by
// another route than typedX.
SDL_Event ctrlBreak() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_PAUSE;
    event.key.keysym.sym = SDLK_PAUSE;
    event.key.keysym.mod = KMOD_LCTRL;
    return event;
}

// Plays the autoplayer's moves and, at one poll, has the player type a key.
class TypesAt final : public RunObserver {
  public:
    TypesAt(Autoplayer& player, std::int64_t poll, SDL_Event typed)
        : player_(player), poll_(poll), typed_(typed) {}

    void beforePoll(std::int64_t poll, const Screen& screen) override {
        // The display is given this observer in place of the autoplayer, so without this call no
        // moves would be made.
        player_.beforePoll(poll, screen);
        if (poll == poll_) {
            // SDL copies the event into its queue, to be found when the host next reads events.
            SDL_PushEvent(&typed_);
        }
    }

  private:
    Autoplayer& player_;
    std::int64_t poll_;
    SDL_Event typed_;
};

// The parameter is a function that makes the event, so the event is built when the test runs.
class Demo : public ::testing::TestWithParam<SDL_Event (*)()> {};

TEST_P(Demo, TheAutoplayerPlaysUntilAKeyIsTypedWhichNeverReachesTheGame) {
    // Must come before the window host is made, as SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    HostOptions fast;
    fast.speed = 100;
    DemoHost host(std::make_unique<WindowHost>(fast));
    Replay record;
    record.clock_ticks = 1000;
    Display display(host, record);
    GameState game;
    Autoplayer player(game, record);
    constexpr std::int64_t typedAt = 20'000;
    TypesAt watcher(player, typedAt, GetParam()());
    display.setObserver(&watcher);

    // The typed key ends the demo as a quit, also when it is a Ctrl-Break. The poll count below
    // shows that the demo did not stop before the key came.
    EXPECT_EQ(runProgram(display, game).reason, EndReason::quit);
    EXPECT_GT(display.pollCount(), typedAt);
    EXPECT_NE(game.catcherX, 16) << "the autoplayer steered";
    EXPECT_TRUE(std::ranges::none_of(record.items, [](const InputItem& item) {
        return (item.kind == InputItem::Kind::key && item.value == 'x') ||
               item.kind == InputItem::Kind::ctrlBreak;
    }));
    EXPECT_EQ(host.typed().size(), 1U) << "what was typed is kept for the game that follows";
}

INSTANTIATE_TEST_SUITE_P(TextOrCtrlBreak, Demo, ::testing::Values(typedX, ctrlBreak));

// Results copied out of a run, since the host, display and game are gone when autoplay returns.
struct AutoplayedRun {
    EndReason reason = EndReason::error;
    std::int64_t polls = 0;
    double score = 0;
    Screen screen{};
    std::size_t itemsLeft = 0;
};

AutoplayedRun autoplay(std::int64_t polls, bool forgetTaken) {
    HeadlessHost host(polls);
    Replay record;
    // Both runs start from the same clock reading, so only forgetTaken can set them apart.
    record.clock_ticks = 4321;
    Display display(host, record);
    GameState game;
    Autoplayer player(game, record);
    display.setObserver(&player);
    if (forgetTaken) {
        display.forgetTakenInput();
    }
    const EndReason reason = runProgram(display, game).reason;
    // The items are counted after the run: all that were added, or only those not dropped yet.
    return {reason, display.pollCount(), game.score, display.screen(), record.items.size()};
}

// The demo's record is never written, so the autoplayer's keys are dropped once the game has
// taken them: memory stays flat over any length of run, and the game is the same.
TEST(Demo, ForgetsTheKeysTheGameHasTakenAndPlaysTheSameGame) {
    constexpr std::int64_t polls = 1'500'000;
    const AutoplayedRun kept = autoplay(polls, false);
    const AutoplayedRun forgotten = autoplay(polls, true);
    // Stops here if there were few keys, as the halving below would then prove little. 500 keys in
    // 1,500,000 polls is one in 3,000.
    ASSERT_GT(kept.itemsLeft, 500U) << "the autoplayer should type a key every few thousand polls";
    EXPECT_LT(forgotten.itemsLeft, kept.itemsLeft / 2);
    EXPECT_EQ(forgotten.reason, kept.reason);
    EXPECT_EQ(forgotten.polls, kept.polls);
    EXPECT_EQ(forgotten.score, kept.score);
    // Compared inside EXPECT_TRUE, so a failure does not print whole screens of pixels.
    EXPECT_TRUE(forgotten.screen.pixels == kept.screen.pixels);
}

}  // namespace
}  // namespace frondel
