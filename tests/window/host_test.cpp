// The window host on SDL's dummy video driver: what reaches the game at which poll, and how a run
// in the window ends.
#include "hosts/headless/host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/display.h"
#include "display/program_end.h"
#include "window_fixture.h"

namespace frondel {
namespace {

// Drives a WindowHost by pushing SDL events and raising signals, then looks at the Replay record
// it fills. Events wait in SDL's queue until keepPace reads them; keys then wait for the next
// beforePoll, while a break or a request to close is written to the record from keepPace itself.
// Two tests hand such a record to a HeadlessHost and expect the same end as in the live run. The
// last ones check the signal handler left after a run and the error when no window can be opened.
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
    // Ctrl+F12 and Alt+Enter are the window's own hotkeys and leave nothing in the record.
    // Alt+Enter comes twice, so the fullscreen setting ends where it began.
    pushKey(keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL));
    pushKey(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
    pushKey(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
    pushText("O");

    Replay record;
    host.beforePoll(1, record);
    EXPECT_TRUE(record.items.empty()) << "nothing is read from the window outside keepPace";
    host.keepPace(step_ns, screen, record);
    // Poll 7 takes the whole batch and poll 8 must add nothing: the list is compared after both,
    // so a key handed over twice would show.
    host.beforePoll(7, record);
    host.beforePoll(8, record);

    using K = InputItem::Kind;
    const std::vector<InputItem> expected = {
        {7, K::key, 'o'}, {7, K::key, 'p'}, {7, K::scan, 75}, {7, K::key, 13},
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
    // Poll 1 is past, so both items carry poll 2, though beforePoll(2) is not called here. The
    // break also has a time, the step_ns given to keepPace.
    const std::vector<InputItem> expected = {{2, K::key, 'o'}, {2, K::ctrlBreak, 0, step_ns}};
    EXPECT_EQ(record.items, expected);
}

TEST_F(WindowHostTest, TypedKeysAreIgnoredWhileWatchingAReplay) {
    WindowOptions options = fast();
    // With liveKeys off neither the letter nor Ctrl+Break may enter the record, where new input
    // would mix with the run being replayed.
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
    // pollKey gives an empty string while no key is there; the limit of 100 polls turns a lost key
    // into a failed comparison instead of an endless loop.
    for (int poll = 0; poll < 100 && key.empty(); ++poll) {
        key = display.pollKey();
    }
    EXPECT_EQ(key, "x");
}

// Each way of asking the run to end, as it reaches the host.
class WindowHostEnd : public WindowHostTest, public ::testing::WithParamInterface<int> {
  protected:
    // Needs a living host: the signals are raised in the test process itself, where their default
    // action would end it.
    void ask() {
        switch (GetParam()) {
            case 0:
                pushType(SDL_QUIT);
                break;
            case 1: {
                SDL_Event event{};
                event.type = SDL_WINDOWEVENT;
                event.window.event = SDL_WINDOWEVENT_CLOSE;
                push(event);
                break;
            }
            case 2:
                ASSERT_EQ(std::raise(SIGTERM), 0);
                break;
            case 3:
                ASSERT_EQ(std::raise(SIGINT), 0);
                break;
            default:
                ASSERT_EQ(std::raise(SIGHUP), 0);
                break;
        }
    }
};

TEST_P(WindowHostEnd, EndsInKeepPaceAtItsVirtualTime) {
    WindowHost host(fast());
    Replay record;
    host.keepPace(step_ns, screen, record);
    ask();
    // A poll after the request does not end the run. closedAt_ns stays empty until keepPace acts,
    // and then holds that call's virtual time, 3 * step_ns.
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

// Range leaves out its end, so the parameters are 0 to 4.
INSTANTIATE_TEST_SUITE_P(QuitCloseTermIntHup, WindowHostEnd, ::testing::Range(0, 5));

TEST_F(WindowHostTest, AClosedRunEndsAtTheSamePollWhenReplayed) {
    Replay record;
    std::int64_t closedAtPoll = 0;
    {
        WindowHost host(fast());
        Display display(host, record);
        pushText("p");
        try {
            for (int poll = 0; poll < 1000; ++poll) {
                // The quit is asked for once a key has come through, so the record holds both a
                // key and a closing time.
                if (display.pollKey() == "p") {
                    pushType(SDL_QUIT);
                }
            }
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.reason, EndReason::closed);
        }
        closedAtPoll = display.pollCount();
    }
    // The replay loop below has no limit of its own and relies on this recorded time to end.
    ASSERT_TRUE(record.closedAt_ns.has_value());

    HeadlessHost headless;
    Display replayed(headless, record);
    EXPECT_THROW(
        for (;;) { replayed.pollKey(); }, ProgramEnd);
    EXPECT_EQ(replayed.pollCount(), closedAtPoll);
}

// A break pressed while the game prints, with no poll to come for a while, ends the run at the
// same print when its record is replayed.
TEST_F(WindowHostTest, ABreakBetweenPollsEndsAtTheSamePrintWhenReplayed) {
    constexpr int manyPrints = 100'000;
    // Makes the same calls on either host: one poll, then prints until ProgramEnd. The count is
    // declared outside the try so that it outlives the throw.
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
    // A count of manyPrints would mean that the loop ran out with no break, and comparing the two
    // runs would then show nothing.
    ASSERT_LT(livePrints, manyPrints);

    HeadlessHost headless;
    Display replayed(headless, record);
    EXPECT_EQ(printsUntilTheEnd(replayed), livePrints);
}

TEST_F(WindowHostTest, SignalHandlersComeBackAfterTheRun) {
    struct sigaction before {};
    // With a null new action sigaction reports the handler and changes nothing.
    sigaction(SIGTERM, nullptr, &before);
    { WindowHost host(fast()); }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// Sets environment variables for one test and puts back what was there.
class Environment {
  public:
    void set(const char* name, const char* value) {
        const char* was = std::getenv(name);
        // The old value is copied before setenv can overwrite it; nullopt keeps an unset variable
        // apart from an empty one.
        saved_.emplace_back(name, was != nullptr ? std::optional<std::string>(was) : std::nullopt);
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    Environment() = default;
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(WindowHostTest, WithoutADisplayItSaysSoInOneLine) {
    struct Case {
        const char* driver;
        const char* display;
    };
    for (const Case c : {Case{"no-such-driver", ":0"}, Case{nullptr, nullptr}}) {
        // Made anew in each round, so the variables are restored before the next case.
        Environment environment;
        environment.set("SDL_VIDEODRIVER", c.driver);
        environment.set("DISPLAY", c.display);
        environment.set("WAYLAND_DISPLAY", nullptr);
        try {
            WindowHost host(fast());
            ADD_FAILURE() << "a window opened";
        } catch (const HostError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match at the start alone, so this tests the
            // prefix.
            EXPECT_EQ(message.rfind("cannot open a window: ", 0), 0U) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace frondel
