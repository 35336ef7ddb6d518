// The window host on SDL's dummy video driver: what reaches the game at which poll, and how a run
// in the window ends.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "display/display.h"
#include "display/program_end.h"
#include "runs/headless_run.h"
#include "window_fixture.h"

namespace frondel {
namespace {

TEST_F(WindowHostTest, HandsOverWhatArrivedAtTheNextPollInOrder) {
    WindowHost host(fast());
    pushText("o");
    pushKey(keysym(SDL_SCANCODE_P, SDLK_p));
    pushText("p");  // the same press: counted once
    pushKey(keysym(SDL_SCANCODE_LEFT, SDLK_LEFT));
    pushKey(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN));
    pushKey(keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT));
    pushText("q");  // the text of Alt+Q is not a second keystroke
    pushKey(keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT));
    pushText("\xC3\x89");
    pushKey(keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL));
    pushKey(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
    pushKey(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
    pushText("O");

    Replay record;
    host.beforePoll(1, record);
    EXPECT_TRUE(record.items.empty()) << "nothing is read from the window outside keepPace";
    host.keepPace(step_ns, screen, record);
    host.beforePoll(7, record);
    host.beforePoll(8, record);

    using K = InputItem::Kind;
    const std::vector<InputItem> expected = {
        {7, K::key, 'o'}, {7, K::key, 'p'}, {7, K::key, 'o'}, {7, K::key, 13},
        {7, K::scan, 16}, {7, K::key, 144}, {7, K::key, 'O'},
    };
    EXPECT_EQ(record.items, expected);
}

// The game acts on a break at its next print, which may come before the next poll: the break is
// handed over, with what arrived before it, as soon as it is read, and says when.
TEST_F(WindowHostTest, HandsOverCtrlBreakAtOnceWithItsTime) {
    WindowHost host(fast());
    Replay record;
    host.beforePoll(1, record);
    pushText("o");
    pushKey(keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL));
    host.keepPace(step_ns, screen, record);

    using K = InputItem::Kind;
    const std::vector<InputItem> expected = {{2, K::key, 'o'}, {2, K::ctrlBreak, 0, step_ns}};
    EXPECT_EQ(record.items, expected);
}

// The arrows steer as "o" and "p" do, and the record holds what the game was given; with exact
// keys they are the keys without a character that the game ignores.
TEST_F(WindowHostTest, ArrowsTypeOAndPUnlessKeysAreExact) {
    using K = InputItem::Kind;
    for (const bool steering : {true, false}) {
        HostOptions options = fast();
        options.steeringArrows = steering;
        WindowHost host(options);
        pushKey(keysym(SDL_SCANCODE_LEFT, SDLK_LEFT));
        pushKey(keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT));
        pushKey(keysym(SDL_SCANCODE_UP, SDLK_UP));
        Replay record;
        host.keepPace(step_ns, screen, record);
        host.beforePoll(3, record);
        const std::vector<InputItem> expected =
            steering ? std::vector<InputItem>{{3, K::key, 'o'}, {3, K::key, 'p'}, {3, K::scan, 72}}
                     : std::vector<InputItem>{{3, K::scan, 75}, {3, K::scan, 77}, {3, K::scan, 72}};
        EXPECT_EQ(record.items, expected) << "steering " << steering;
    }
}

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

// Each way into a pause and out of it. The host holds the game inside keepPace until the pause
// ends; what was typed before the pause reaches the game, what was typed during it never does.
struct PauseCase {
    const char* name;
    SDL_Event into;
    SDL_Event outOf;
};

class WindowHostPause : public WindowHostTest, public ::testing::WithParamInterface<PauseCase> {};

SDL_Event press(SDL_Scancode scancode, SDL_Keycode sym) {
    return keyDownEvent(keysym(scancode, sym));
}

TEST_P(WindowHostPause, HoldsTheGameAndDropsWhatIsTypedMeanwhile) {
    WindowHost host(fast());
    Replay record;
    pushText("o");
    push(GetParam().into);
    pushText("p");
    // Taken before the player starts, so that however late the host runs, the pause it holds
    // lasts at least as long as the player waits.
    const auto start = std::chrono::steady_clock::now();
    std::thread player([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pushText("x");
        push(GetParam().outOf);
    });
    host.keepPace(step_ns, screen, record);
    const auto held = std::chrono::steady_clock::now() - start;
    player.join();
    host.beforePoll(2, record);
    EXPECT_GE(held, std::chrono::milliseconds(300)) << "the game went on during the pause";
    const std::vector<InputItem> expected = {{2, InputItem::Kind::key, 'o'}};
    EXPECT_EQ(record.items, expected);
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndWindow, WindowHostPause,
    ::testing::Values(
        PauseCase{"PauseKey", press(SDL_SCANCODE_PAUSE, SDLK_PAUSE),
                  press(SDL_SCANCODE_PAUSE, SDLK_PAUSE)},
        PauseCase{"Help", press(SDL_SCANCODE_F1, SDLK_F1), press(SDL_SCANCODE_F1, SDLK_F1)},
        PauseCase{"HallOfFame", press(SDL_SCANCODE_F2, SDLK_F2), press(SDL_SCANCODE_F2, SDLK_F2)},
        PauseCase{"FocusLost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
        PauseCase{"Minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                  windowEvent(SDL_WINDOWEVENT_RESTORED)}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

TEST_F(WindowHostTest, LosingTheFocusPlaysOnWhenTheSettingSaysSo) {
    HostOptions options = fast();
    options.pauseWhenAway = false;
    WindowHost host(options);
    Replay record;
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    pushText("p");
    host.keepPace(step_ns, screen, record);
    host.beforePoll(2, record);
    EXPECT_EQ(record.items.size(), 1U);
}

// A close request ends a paused run at once, at the virtual time where it was held.
TEST_F(WindowHostTest, ClosingEndsAPausedRun) {
    WindowHost host(fast());
    Replay record;
    pushKey(keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE));
    std::thread player([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pushType(SDL_QUIT);
    });
    EXPECT_THROW(host.keepPace(step_ns, screen, record), ProgramEnd);
    player.join();
    EXPECT_EQ(record.closedAt_ns, step_ns);
}

TEST_F(WindowHostTest, TypedKeysAreIgnoredWhileWatchingAReplay) {
    HostOptions options = fast();
    options.liveKeys = false;
    WindowHost host(options);
    pushText("p");
    pushKey(keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL));
    Replay record;
    host.keepPace(step_ns, screen, record);
    host.beforePoll(7, record);
    EXPECT_TRUE(record.items.empty());
}

TEST_F(WindowHostTest, TypedKeyReachesTheGamesPoll) {
    WindowHost host(fast());
    Replay record;
    Display display(host, record);
    pushText("x");
    std::string key;
    for (int poll = 0; poll < 100 && key.empty(); ++poll) {
        key = display.pollKey();
    }
    EXPECT_EQ(key, "x");
}

// Each way of asking the run to end, as it reaches the host: an event from the window or a
// signal.
struct EndCase {
    const char* name;
    SDL_Event event;
    int signal = 0;
};

SDL_Event ofType(SDL_EventType type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

class WindowHostEnd : public WindowHostTest, public ::testing::WithParamInterface<EndCase> {
  protected:
    void ask() {
        if (GetParam().signal != 0) {
            ASSERT_EQ(std::raise(GetParam().signal), 0);
        } else {
            push(GetParam().event);
        }
    }
};

TEST_P(WindowHostEnd, EndsInKeepPaceAtItsVirtualTime) {
    WindowHost host(fast());
    Replay record;
    host.keepPace(step_ns, screen, record);
    ask();
    host.beforePoll(9, record);
    EXPECT_FALSE(record.closedAt_ns.has_value());
    try {
        host.keepPace(3 * step_ns, screen, record);
        FAIL() << "the run went on";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.reason, EndReason::closed);
    }
    EXPECT_EQ(record.closedAt_ns, 3 * step_ns);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, WindowHostEnd,
    ::testing::Values(EndCase{"QuitEvent", ofType(SDL_QUIT)},
                      EndCase{"WindowClose", windowEvent(SDL_WINDOWEVENT_CLOSE)},
                      EndCase{"Sigterm", {}, SIGTERM}, EndCase{"Sigint", {}, SIGINT},
                      EndCase{"Sighup", {}, SIGHUP}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(WindowHostTest, AClosedRunEndsAtTheSamePollWhenReplayed) {
    Replay record;
    std::int64_t closedAtPoll = 0;
    {
        WindowHost host(fast());
        Display display(host, record);
        pushText("p");
        try {
            for (int poll = 0; poll < 1000; ++poll) {
                if (display.pollKey() == "p") {
                    pushType(SDL_QUIT);
                }
            }
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.reason, EndReason::closed);
        }
        closedAtPoll = display.pollCount();
    }
    ASSERT_TRUE(record.closedAt_ns.has_value());

    HeadlessRun replayed(record);
    EXPECT_THROW(
        for (;;) { replayed.display.pollKey(); }, ProgramEnd);
    EXPECT_EQ(replayed.display.pollCount(), closedAtPoll);
}

// A break pressed while the game prints, with no poll to come for a while, ends the run at the
// same print when its record is replayed.
TEST_F(WindowHostTest, ABreakBetweenPollsEndsAtTheSamePrintWhenReplayed) {
    constexpr int manyPrints = 100'000;
    const auto printsUntilTheEnd = [](Display& display) {
        int prints = 0;
        try {
            display.setScreenMode(7);
            display.pollKey();
            for (; prints < manyPrints; ++prints) {
                display.moveCursor(2, 13);
                display.printText("B O N U S + 300");
            }
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.reason, EndReason::ctrlBreak);
        }
        return prints;
    };
    Replay record;
    int livePrints = 0;
    {
        WindowHost host(fast());
        Display display(host, record);
        pushKey(keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL));
        livePrints = printsUntilTheEnd(display);
        EXPECT_EQ(display.pollCount(), 1);
    }
    ASSERT_LT(livePrints, manyPrints);

    HeadlessRun replayed(record);
    EXPECT_EQ(printsUntilTheEnd(replayed.display), livePrints);
}

TEST_F(WindowHostTest, SignalHandlersComeBackAfterTheRun) {
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    { WindowHost host(fast()); }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace frondel
