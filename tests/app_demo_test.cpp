// Attract mode in a real window host on SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/demo_host.h"
#include "autoplay/autoplayer.h"
#include "core/program.h"
#include "hosts/window_host.h"

namespace frondel {
namespace {

// Plays the autoplayer's moves and, at one poll, has the player type a key.
class TypesAt final : public RunObserver {
  public:
    TypesAt(Autoplayer& player, std::int64_t poll) : player_(player), poll_(poll) {}

    // The autoplayer's key for this poll is in the record before the typed event is queued.
    void beforePoll(std::int64_t poll, const Screen& screen) override {
        player_.beforePoll(poll, screen);
        if (poll == poll_) {
            SDL_Event event{};
            event.type = SDL_TEXTINPUT;
            // The event starts zeroed and at most size - 1 bytes are copied, so the text stays
            // terminated.
            std::strncpy(event.text.text, "x", sizeof event.text.text - 1);
            SDL_PushEvent(&event);
        }
    }

  private:
    Autoplayer& player_;
    std::int64_t poll_;
};

TEST(Demo, TheAutoplayerPlaysUntilAKeyIsTypedWhichNeverReachesTheGame) {
    // SDL picks its video driver when video starts, so this must come before the window host is
    // built.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions fast;
    fast.speed = 100;
    DemoHost host(std::make_unique<WindowHost>(fast));
    Replay record;
    record.clock_ticks = 1000;
    Display display(host, record);
    GameState game;
    Autoplayer player(game, record);
    constexpr std::int64_t typedAt = 20'000;
    TypesAt watcher(player, typedAt);
    display.setObserver(&watcher);

    // The reason quit tells the typed key's end from that of a lost game.
    EXPECT_EQ(runProgram(display, game).reason, EndReason::quit);
    // The run must outlast the poll of the key, or it ended for some other cause.
    EXPECT_GT(display.pollCount(), typedAt);
    EXPECT_NE(game.catcherX, 16) << "the autoplayer steered";
    // The game is fed from this record, so a key that had reached it would be an item here.
    EXPECT_TRUE(std::ranges::none_of(record.items, [](const InputItem& item) {
        return item.kind == InputItem::Kind::key && item.value == 'x';
    }));
}

}  // namespace
}  // namespace frondel
