// The window host on SDL's dummy video driver: what typed keys become, what reaches the game at
// which poll, how a run in the window ends, and the picture it shows.
#include "hosts/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "display/display.h"
#include "hosts/headless_host.h"
#include "hosts/window_changes.h"
#include "hosts/window_clock.h"
#include "hosts/window_keys.h"
#include "hosts/window_layout.h"
#include "hosts/window_pace.h"
#include "hosts/window_scaler.h"
#include "hosts/window_text.h"

namespace frondel {

// Checks the window host from its parts up to the whole. Tables of worked values come first, for
// the functions that turn key presses, typed text, window sizes, virtual time and time of day into
// what the host needs. The host tests then push SDL events, let keepPace read them and beforePoll
// hand them over, and compare the Replay record, which PrintTo makes readable in failures; two of
// the records are run again on a HeadlessHost. The picture tests read the window's pixels back and
// compare them with the shared screen enlarged by plain arithmetic, and the last tests take the
// scaler and the row comparison alone.
void PrintTo(const InputItem& item, std::ostream* out) {
    *out << "{poll " << item.poll << ", kind " << static_cast<int>(item.kind) << ", value "
         << static_cast<int>(item.value) << "}";
}

namespace {

using window::KeyAction;
using Kind = KeyAction::Kind;

SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    return {scancode, sym, mod, 0};
}

// An action written as {} is a default KeyAction: the press gives nothing by itself. A plain O is
// such a case, since its letter arrives separately as SDL text.
struct KeyCase {
    SDL_Keysym key;
    KeyAction action;
};

TEST(WindowKeys, PressesBecomePcKeystrokesOrHotkeys) {
    // The modifiers decide as much as the key. Keypad 4 is the left arrow, 75, until Num Lock
    // makes it a digit that comes as text; F1 goes from 59 to 84 with Shift; Tab goes from
    // character 9 to scan code 15. Alt+Q stays 16 even when the layout puts an A on that key,
    // because the scancode counts and not the symbol. The right Alt key makes no Alt keystroke.
    const std::vector<KeyCase> cases = {
        {keysym(SDL_SCANCODE_O, SDLK_o), {}},
        {keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), {}},
        {keysym(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), {}},
        {keysym(SDL_SCANCODE_UP, SDLK_UP), {Kind::scan, 72}},
        {keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), {Kind::scan, 75}},
        {keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), {Kind::scan, 77}},
        {keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), {Kind::scan, 80}},
        {keysym(SDL_SCANCODE_HOME, SDLK_HOME), {Kind::scan, 71}},
        {keysym(SDL_SCANCODE_END, SDLK_END), {Kind::scan, 79}},
        {keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), {Kind::scan, 73}},
        {keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), {Kind::scan, 81}},
        {keysym(SDL_SCANCODE_INSERT, SDLK_INSERT), {Kind::scan, 82}},
        {keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), {Kind::scan, 83}},
        {keysym(SDL_SCANCODE_KP_4, SDLK_KP_4), {Kind::scan, 75}},
        {keysym(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM), {}},
        {keysym(SDL_SCANCODE_F1, SDLK_F1), {Kind::scan, 59}},
        {keysym(SDL_SCANCODE_F10, SDLK_F10), {Kind::scan, 68}},
        {keysym(SDL_SCANCODE_F11, SDLK_F11), {Kind::scan, 133}},
        {keysym(SDL_SCANCODE_F12, SDLK_F12), {Kind::scan, 134}},
        {keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT), {Kind::scan, 84}},
        {keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT), {Kind::scan, 140}},
        {keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT), {Kind::scan, 16}},
        {keysym(SDL_SCANCODE_M, SDLK_m, KMOD_LALT), {Kind::scan, 50}},
        {keysym(SDL_SCANCODE_Q, SDLK_a, KMOD_LALT), {Kind::scan, 16}},
        {keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT), {}},
        {keysym(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), {Kind::scan, 120}},
        {keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), {Kind::character, 13}},
        {keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), {Kind::character, 13}},
        {keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), {Kind::character, 27}},
        {keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), {Kind::character, 8}},
        {keysym(SDL_SCANCODE_TAB, SDLK_TAB), {Kind::character, 9}},
        {keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), {Kind::scan, 15}},
        {keysym(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), {Kind::character, 3}},
        {keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), {Kind::ctrlBreak}},
        {keysym(SDL_SCANCODE_CANCEL, SDLK_CANCEL), {Kind::ctrlBreak}},
        {keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), {Kind::toggleFullscreen}},
        {keysym(SDL_SCANCODE_F11, SDLK_F11, KMOD_RCTRL), {Kind::slower}},
        {keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL), {Kind::faster}},
    };
    for (const KeyCase& c : cases) {
        const KeyAction action = window::keyAction(c.key);
        EXPECT_EQ(action.kind, c.action.kind) << SDL_GetScancodeName(c.key.scancode);
        EXPECT_EQ(action.value, c.action.value) << SDL_GetScancodeName(c.key.scancode);
    }
}

TEST(WindowText, TypedTextBecomesPcCharacterCodes) {
    // The input is UTF-8, and one string may give several codes or none. A hex escape in a literal
    // runs on through any hex digits after it, so the letters placed behind the escapes here, o
    // and p, are ones that cannot be read as part of them.
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
        {"o", {'o'}},
        {"O", {'O'}},
        {"op i", {'o', 'p', ' ', 'i'}},
        {"\xC3\xA9", {130}},           // e acute
        {"\xC3\x89", {144}},           // E acute
        {"\xC3\x9F", {225}},           // sharp s
        {"\xC2\xA0", {255}},           // no-break space
        {"\xE2\x96\x91", {176}},       // light shade
        {"\xE2\x82\xAC", {}},          // the euro sign: the PC has none
        {"\xF0\x9F\x99\x82o", {'o'}},  // an emoji is left out, what follows is kept
        {"\xC3", {}},                  // a cut sequence
        {"\xA9p", {'p'}},              // a stray continuation byte
    };
    for (const auto& [text, codes] : cases) {
        // What has no code is dropped without a substitute, so the euro sign must give an empty
        // list and the emoji before the o must leave exactly one code.
        EXPECT_EQ(window::typedCodes(text), codes) << text;
    }
}

TEST(WindowLayout, PictureIsLetterboxedAtItsShape) {
    using Aspect = WindowOptions::Aspect;
    struct Case {
        window::Size output;
        Aspect aspect;
        window::Box box;
        window::Size preScaled;
    };
    // The box is the largest of its shape that fits, centred, with fractions dropped: 200 x 100 at
    // 4:3 gives 133 x 100, and (200 - 133) / 2 = 33.5 puts it at 33. The pre-scaled size takes a
    // whole factor for each axis by itself: 1440 / 320 = 4.5 becomes 4 and 1080 / 200 = 5.4
    // becomes 5, hence 1280 x 1000. Neither factor goes below 1, so the smallest box still has 320
    // x 200.
    const std::vector<Case> cases = {
        {{960, 720}, Aspect::fourThree, {0, 0, 960, 720}, {960, 600}},
        {{1920, 1080}, Aspect::fourThree, {240, 0, 1440, 1080}, {1280, 1000}},
        {{1000, 600}, Aspect::fourThree, {100, 0, 800, 600}, {640, 600}},
        {{960, 1000}, Aspect::fourThree, {0, 140, 960, 720}, {960, 600}},
        {{960, 720}, Aspect::square, {0, 60, 960, 600}, {960, 600}},
        {{200, 100}, Aspect::fourThree, {33, 0, 133, 100}, {320, 200}},
    };
    for (const Case& c : cases) {
        const window::Box box = window::pictureBox(c.output, c.aspect);
        EXPECT_EQ(box, c.box) << c.output.width << " x " << c.output.height;
        EXPECT_EQ(window::preScaledSize(box), c.preScaled) << c.output.width;
    }
}

TEST(WindowLayout, FirstWindowSizeFitsTheDesktop) {
    using Aspect = WindowOptions::Aspect;
    struct Case {
        int scale;
        window::Size usable;
        Aspect aspect;
        window::Size first;
    };
    // Scale 0 leaves the choice to the function, a given scale is taken as it is: 5 makes 1600 x
    // 1200 even on a smaller desktop. The choice stops at scale 3 although 1280 x 960 would go
    // into 1920 x 1050, and it keeps some room free: 1366 x 740 gets 640 x 480, though 960 x 720
    // is 20 rows lower than the desktop. A usable size of 0 x 0 gives 960 x 720.
    const std::vector<Case> cases = {
        {0, {1920, 1050}, Aspect::fourThree, {960, 720}},
        {0, {1366, 740}, Aspect::fourThree, {640, 480}},
        {0, {640, 400}, Aspect::fourThree, {320, 240}},
        {0, {0, 0}, Aspect::fourThree, {960, 720}},
        {5, {1366, 740}, Aspect::fourThree, {1600, 1200}},
        {2, {1920, 1050}, Aspect::square, {640, 400}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window::firstWindowSize(c.scale, c.usable, c.aspect), c.first) << c.scale;
    }
}

TEST(WindowPace, DeadlinesFollowVirtualTimeAtTheSpeed) {
    using namespace std::chrono_literals;
    // The clock's zero point serves as the start, so the test does its sums on fixed times and
    // waits for nothing.
    const window::Pacer::Clock::time_point start{};
    window::Pacer pacer(1.0, start);
    EXPECT_EQ(pacer.deadline(4'000'000), start + 4ms);

    // The speed changes at virtual 8 ms. From there 4 ms of virtual time take 2 ms, so virtual 12
    // ms falls due at 8 + 2 = 10 ms; dividing the whole 12 ms by the new speed would give 6 ms and
    // make the run jump.
    pacer.faster(8'000'000);
    EXPECT_EQ(pacer.speed(), 2.0);
    EXPECT_EQ(pacer.deadline(8'000'000), start + 8ms) << "a new speed keeps the current deadline";
    EXPECT_EQ(pacer.deadline(12'000'000), start + 10ms);

    // Virtual 12 ms was due at 10 ms. Seen at 110 ms it is 100 ms late and the deadline stays, so
    // the run may catch up; seen at 500 ms it is 490 ms late, and the deadline moves to that
    // moment.
    pacer.forgiveStall(12'000'000, start + 110ms);
    EXPECT_EQ(pacer.deadline(12'000'000), start + 10ms) << "100 ms behind is no stall yet";
    pacer.forgiveStall(12'000'000, start + 500ms);
    EXPECT_EQ(pacer.deadline(12'000'000), start + 500ms) << "after a stall the lag is let go";

    // Twenty steps are meant to run into the limit on either side, where further steps must leave
    // the speed alone. The virtual time passed in does not matter, as no deadline is looked at
    // afterwards.
    for (int i = 0; i < 20; ++i) {
        pacer.faster(0);
    }
    EXPECT_EQ(pacer.speed(), window::Pacer::fastest);
    for (int i = 0; i < 20; ++i) {
        pacer.slower(0);
    }
    EXPECT_EQ(pacer.speed(), window::Pacer::slowest);
    // A speed given at the start must come back unaltered; the limits tested above are those of
    // stepping.
    for (const double speed : {0.01, 100.0}) {
        EXPECT_EQ(window::Pacer(speed, start).speed(), speed) << "every --speed is kept";
    }
}

TEST(WindowPace, TitleShowsTheSpeed) {
    EXPECT_EQ(window::speedTitle(2), "FRONDEL 3 - speed x2");
    EXPECT_EQ(window::speedTitle(1), "FRONDEL 3 - speed x1");
    // Speeds below 1 are written as a fraction, so 0.25 becomes 1/4 and not a decimal.
    EXPECT_EQ(window::speedTitle(0.25), "FRONDEL 3 - speed x1/4");
}

TEST(WindowClock, TicksSinceMidnightAreFlooredAndKeptInADay) {
    // A tick lasts a little over 54,925 microseconds: at 54,925 none has passed, at 54,926 one
    // has, and a full second holds 18.2, floored to 18. Times outside the day are held at its
    // ends: -1 gives tick 0, and half a second past midnight still gives the day's last tick,
    // 1573039, instead of starting again.
    const std::vector<std::pair<std::int64_t, std::uint32_t>> cases = {
        {-1, 0},
        {0, 0},
        {54'925, 0},
        {54'926, 1},
        {1'000'000, 18},
        {3'600'000'000, 65543},
        {86'399'999'999, 1573039},
        {86'400'500'000, 1573039},
    };
    for (const auto& [since_us, ticks] : cases) {
        EXPECT_EQ(window::clockTicksAt(since_us), ticks) << since_us;
    }
    // The real time of day cannot be foretold, so the test is limited to the upper bound.
    EXPECT_LT(WindowHost::clockTicksNow(), clockTicksPerDay);
}

// --- The host itself, on SDL's dummy video driver.

constexpr std::int64_t step_ns = paceStep_ns;

class WindowHostTest : public ::testing::Test {
  protected:
    // Has to come before a host is made, since SDL reads the variable when it starts its video. It
    // replaces whatever driver was set and is not put back afterwards.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    static WindowOptions fast() {
        WindowOptions options;
        // At speed 8 a wait takes an eighth of its virtual time, which keeps the paced tests
        // short.
        options.speed = 8;
        return options;
    }

    // SDL copies the event into its queue, so the callers may build it on the stack. The result is
    // 1 when it was queued, 0 when a filter dropped it. A failed ASSERT leaves this helper but not
    // the test that called it.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static void pushText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event was zeroed and the copy stops one byte short of the array, so the text stays
        // terminated whatever its length; longer text would be cut.
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        push(event);
    }

    static void pushKey(SDL_Keysym key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym = key;
        push(event);
    }

    static void pushType(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        push(event);
    }

    // What keepPace is given to show. The input tests leave it as constructed; the picture tests
    // draw in it.
    Screen screen;
};

TEST_F(WindowHostTest, HandsOverWhatArrivedAtTheNextPollInOrder) {
    WindowHost host(fast());
    pushText("o");
    // One press of a letter reaches the host as two events, a key and a text. The key event of P
    // gives no action, so the p in the record comes from the text; Alt+Q is the other way round,
    // with the scan code kept and the text left out.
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
    // The poll number is set here and not when the keys were read: all seven items say 7, whatever
    // the order of keys and text before. Nothing is left for poll 8.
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
    // The o arrived first and must not be overtaken, so the break takes it along instead of
    // leaving it for beforePoll. Both are filed under poll 2, the one after the last poll made.
    const std::vector<InputItem> expected = {{2, K::key, 'o'}, {2, K::ctrlBreak, 0, step_ns}};
    EXPECT_EQ(record.items, expected);
}

TEST_F(WindowHostTest, TypedKeysAreIgnoredWhileWatchingAReplay) {
    WindowOptions options = fast();
    options.liveKeys = false;
    WindowHost host(options);
    // Both routes into the record are tried: a letter, which would come at the next poll, and a
    // break, which would come from keepPace.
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
    // No fixed poll is expected for the key, since Display paces the host by itself; it has to
    // turn up within 100 polls.
    for (int poll = 0; poll < 100 && key.empty(); ++poll) {
        key = display.pollKey();
    }
    EXPECT_EQ(key, "x");
}

// Each way of asking the run to end, as it reaches the host.
class WindowHostEnd : public WindowHostTest, public ::testing::WithParamInterface<int> {
  protected:
    // The first two go through SDL's queue, the other three are signals, whose handlers run before
    // raise returns. The host must already exist, as a signal without its handler would end the
    // test program.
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
    // Asked between two keepPace calls, so the request lies waiting while poll 9 passes. The run
    // ends in the next keepPace, and the time recorded is the one that call was given.
    ask();
    host.beforePoll(9, record);
    EXPECT_FALSE(record.closedAt_ns.has_value());
    try {
        host.keepPace(3 * step_ns, screen, record);
        // Reached if keepPace returns normally; without it a host that ignored the request would
        // get past the try unnoticed.
        FAIL() << "the run went on";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.reason, EndReason::closed);
    }
    EXPECT_EQ(record.closedAt_ns, 3 * step_ns);
}

// The suite runs once for each of 0 to 4, since the end value 5 is left out. The names in the
// prefix follow the order of the cases in ask.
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
                if (display.pollKey() == "p") {
                    // Asking from within the loop puts the end some way into the run, after a key
                    // that the replay must deliver as well. The end then comes as an exception out
                    // of a later pollKey.
                    pushType(SDL_QUIT);
                }
            }
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.reason, EndReason::closed);
        }
        // Read while the display still exists; the inner block then closes the window before the
        // replay starts.
        closedAtPoll = display.pollCount();
    }
    // Stops the test if the 1000 polls went by with no end, because the replay below polls until
    // something throws.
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
    // Used for the live run and the replay alike, so that both make the same calls and their
    // counts can be compared. A print that throws is not counted, as the increment comes after it.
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
        // One poll in the whole run shows that the break was handed over without waiting for a
        // second.
        EXPECT_EQ(display.pollCount(), 1);
    }
    // Had the break not come, both runs would reach the limit and agree, so equal counts mean
    // something only below it.
    ASSERT_LT(livePrints, manyPrints);

    HeadlessHost headless;
    Display replayed(headless, record);
    EXPECT_EQ(printsUntilTheEnd(replayed), livePrints);
}

TEST_F(WindowHostTest, SignalHandlersComeBackAfterTheRun) {
    struct sigaction before {};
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
        // getenv returns a pointer into the environment, which setenv may change, so the value is
        // copied first. An absent variable is stored as nullopt, for the destructor to unset it
        // again instead of leaving it empty.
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
    // The fixture has chosen the dummy driver, which opens a window anywhere, so each case has to
    // replace it: once with a name SDL does not know, once with nothing, along with no display to
    // find.
    for (const Case c : {Case{"no-such-driver", ":0"}, Case{nullptr, nullptr}}) {
        // Inside the loop, so that each case starts from the fixture's environment and not from
        // what the last one left.
        Environment environment;
        environment.set("SDL_VIDEODRIVER", c.driver);
        environment.set("DISPLAY", c.display);
        environment.set("WAYLAND_DISPLAY", nullptr);
        try {
            WindowHost host(fast());
            ADD_FAILURE() << "a window opened";
        } catch (const HostError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("cannot open a window: ", 0), 0U) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

// Tries the window ids from 1 upwards and takes the first that names a window, or null if none
// below 1000 does. It relies on one host being alive at a time.
SDL_Window* shownWindow() {
    SDL_Window* shown = nullptr;
    for (Uint32 id = 1; shown == nullptr && id < 1000; ++id) {
        shown = SDL_GetWindowFromID(id);
    }
    return shown;
}

// The window's pixels, as its renderer drew them or as they were drawn straight into the window:
// 0xRRGGBB, row by row.
std::vector<std::uint32_t> windowPixels(window::Size size) {
    SDL_Window* shown = shownWindow();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width * size.height));
    // The renderer is asked for first because SDL does not allow a window's surface to be used
    // together with a renderer. The surface has its own format and row length, so it is converted;
    // both ways end in 4 bytes a pixel without gaps.
    if (SDL_Renderer* renderer = SDL_GetRenderer(shown)) {
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(),
                             size.width * 4);
    } else {
        const SDL_Surface* surface = SDL_GetWindowSurface(shown);
        SDL_ConvertPixels(size.width, size.height, surface->format->format, surface->pixels,
                          surface->pitch, SDL_PIXELFORMAT_RGB888, pixels.data(), size.width * 4);
    }
    // The format leaves the top byte unused, so it is cleared before comparing with 0xRRGGBB
    // values.
    for (std::uint32_t& pixel : pixels) {
        pixel &= 0xFFFFFF;
    }
    return pixels;
}

// The picture test on both ways of drawing: straight into the window (what the dummy driver's
// software renderer leads to) and through SDL's renderer.
class WindowPictureTest : public WindowHostTest,
                          public ::testing::WithParamInterface<WindowOptions::Drawing> {
  protected:
    WindowOptions options(int scale, WindowOptions::Filter filter) const {
        WindowOptions chosen = fast();
        chosen.scale = scale;
        chosen.filter = filter;
        // Square pixels make the window 320 x 200 times the scale, with no bars, so a window pixel
        // can be traced back to its screen pixel by division.
        chosen.aspect = WindowOptions::Aspect::square;
        chosen.drawing = GetParam();
        return chosen;
    }

    void fillPattern() {
        for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
            // Neighbours in a row differ by 7 and pixels below each other by 1, modulo 16: pixel 0
            // is 0, pixel 1 is 7, pixel 320 is (2240 + 1) % 16 = 1. A picture shifted by a column
            // or a row therefore does not match.
            screen.pixels[i] = static_cast<std::uint8_t>((i * 7 + i / screenWidth) % 16);
        }
        for (std::size_t i = 0; i < screen.palette.size(); ++i) {
            // Multiplying by an odd number keeps the entries apart within 0 to 63: 3, 8, 13 and so
            // on, so mixed-up colour numbers show as wrong colours.
            screen.palette[i] = static_cast<std::uint8_t>((i * 5 + 3) & 63);
        }
        ++screen.changes;
    }

    // Each call runs a quarter of a virtual second (1/32 s at speed 8), more than one display
    // frame, so that the host shows the screen again.
    void show(WindowHost& host) {
        Replay record;
        // The time runs on over all hosts of a test: the second call asks for 500 ms, not for 250
        // ms again, as keepPace would otherwise have no time to pass.
        virtual_ns += 250'000'000;
        host.keepPace(virtual_ns, screen, record);
    }

    std::int64_t virtual_ns = 0;

    // Pixels of the window that differ from the screen enlarged `scale` times.
    int wrongPixels(int scale) const {
        std::array<std::uint32_t, screenPixels> expected{};
        toRgb(screen, expected);
        const window::Size size{screenWidth * scale, screenHeight * scale};
        const std::vector<std::uint32_t> shown = windowPixels(size);
        int wrong = 0;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                // Whole division maps a block of scale x scale window pixels to one screen pixel:
                // at scale 3, columns 0 to 2 show column 0 and column 3 shows column 1.
                const std::uint32_t want = expected[(y / scale) * screenWidth + x / scale];
                wrong += shown[y * size.width + x] != want ? 1 : 0;
            }
        }
        return wrong;
    }
};

TEST_P(WindowPictureTest, ShowsThePictureAsTheHeadlessHostHasIt) {
    struct Case {
        int scale;
        WindowOptions::Filter filter;
    };
    // At whole multiples the sharp filter has nothing to blend and must give the same pixels as
    // nearest.
    for (const Case c :
         {Case{1, WindowOptions::Filter::nearest}, Case{2, WindowOptions::Filter::nearest},
          Case{2, WindowOptions::Filter::sharp}, Case{3, WindowOptions::Filter::sharp}}) {
        fillPattern();
        WindowHost host(options(c.scale, c.filter));
        show(host);
        EXPECT_EQ(wrongPixels(c.scale), 0) << "scale " << c.scale;
    }
}

TEST_P(WindowPictureTest, ChangedRowsAndPaletteAreShownAgain) {
    for (const WindowOptions::Filter filter :
         {WindowOptions::Filter::nearest, WindowOptions::Filter::sharp}) {
        fillPattern();
        WindowHost host(options(2, filter));
        // The first show gives the host a picture to compare with; the edits after it test the
        // redrawing of a part.
        show(host);
        // First row, a middle row and the last pixel of all. Exclusive-or with a value that is not
        // 0 is sure to change the pixel, and values below 16 stay below 16.
        screen.pixels[Screen::index(5, 0)] ^= 1;
        screen.pixels[Screen::index(100, 77)] ^= 3;
        screen.pixels[Screen::index(319, 199)] ^= 5;
        ++screen.changes;
        show(host);
        EXPECT_EQ(wrongPixels(2), 0) << "after changed pixels";
        // No pixel number changes here, yet each pixel of colour 3 must look different, so
        // comparing rows of numbers would not be enough.
        screen.palette[3] ^= 7;
        ++screen.changes;
        show(host);
        EXPECT_EQ(wrongPixels(2), 0) << "after a palette change";
    }
}

// Between whole multiples the sharp filter blends, but a picture of one colour stays that colour
// in every pixel of its box, and the rest of the window stays black.
TEST_P(WindowPictureTest, OneColourFillsItsLetterboxedBox) {
    screen.pixels.fill(1);
    screen.palette[1] = 0x3F;
    ++screen.changes;
    std::array<std::uint32_t, screenPixels> rgb{};
    toRgb(screen, rgb);
    // Scale 0 lets the host choose, and the 960 x 720 read back below is scale 3 at 4:3. The 200
    // rows become 600 and then 720, so rows are blended, and mixing two equal colours must not
    // shift them by rounding.
    WindowOptions chosen = options(0, WindowOptions::Filter::sharp);
    chosen.aspect = WindowOptions::Aspect::fourThree;
    WindowHost host(chosen);
    show(host);
    const window::Size size{960, 720};
    const std::vector<std::uint32_t> shown = windowPixels(size);
    int wrong = 0;
    for (const std::uint32_t pixel : shown) {
        // The box fills the whole 4:3 window here, so no pixel may be black.
        wrong += pixel != rgb[0] ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(SurfaceAndRenderer, WindowPictureTest,
                         ::testing::Values(WindowOptions::Drawing::cheapest,
                                           WindowOptions::Drawing::renderer));

TEST(WindowScaler, SharpBlendsOnlyWhereTwoPixelsMeet) {
    // 600 enlarged rows to 720: the centre of output row 3 falls 0.42 of the way from enlarged
    // row 2 (source row 0) to enlarged row 3 (source row 1).
    const window::AxisTaps rows = window::axisTaps(200, 600, 720, WindowOptions::Filter::sharp);
    ASSERT_EQ(rows.near.size(), 720U);
    // The centre of output row 0 lies above that of the first enlarged row, at 0.5 * 600 / 720 -
    // 0.5 = -0.08. There is nothing to blend with, so it takes source row 0 alone; row 719 does
    // the same at the lower end.
    EXPECT_EQ(rows.near[0], 0);
    EXPECT_EQ(rows.weight[0], 0);
    EXPECT_EQ(rows.near[3], 0);
    EXPECT_EQ(rows.far[3], 1);
    // Weights are parts of 256 for the far row: 0.4167 * 256 = 106.7, rounded to 107.
    EXPECT_EQ(rows.weight[3], 107);
    EXPECT_EQ(rows.near[719], 199);
    EXPECT_EQ(rows.weight[719], 0);
    std::vector<int> blendedBelow(200);
    for (std::size_t y = 0; y < rows.near.size(); ++y) {
        EXPECT_EQ(rows.far[y], rows.weight[y] == 0 ? rows.near[y] : rows.near[y] + 1) << y;
        // Counts, for each source row, the output rows that mix it with the one below. Output
        // centres are 600 / 720 = 0.83 enlarged rows apart, so the gap of one enlarged row where
        // two source rows meet can hold two of them at most.
        blendedBelow[rows.near[y]] += rows.weight[y] != 0 ? 1 : 0;
    }
    for (std::size_t row = 0; row < blendedBelow.size(); ++row) {
        EXPECT_LE(blendedBelow[row], 2) << "one enlarged pixel is 0.83 output rows, row " << row;
    }

    // Here 960 enlarged columns go to 960 output columns, so the centres coincide: column 5 is
    // source column 5 / 3 = 1, unblended.
    const window::AxisTaps columns = window::axisTaps(320, 960, 960, WindowOptions::Filter::sharp);
    for (std::size_t x = 0; x < columns.near.size(); ++x) {
        EXPECT_EQ(columns.near[x], x / 3) << x;
        EXPECT_EQ(columns.weight[x], 0) << x;
    }
}

TEST(WindowChanges, FindsTheRunsOfChangedRows) {
    window::ShownScreen shown;
    Screen screen;
    using Spans = std::vector<window::RowSpan>;
    EXPECT_EQ(shown.changedRows(screen), (Spans{{0, 199}})) << "the first screen is new";
    // The call before has stored the screen, so the same screen a second time has no changed rows.
    EXPECT_EQ(shown.changedRows(screen), Spans{});
    // Rows 10 and 11 touch and come back as one span, although the changes are in distant columns;
    // row 199 stands alone. Spans include both their ends. The change counter is left alone, so
    // the rows are found by their content.
    screen.pixels[Screen::index(3, 10)] = 4;
    screen.pixels[Screen::index(300, 11)] = 4;
    screen.pixels[Screen::index(0, 199)] = 2;
    EXPECT_EQ(shown.changedRows(screen), (Spans{{10, 11}, {199, 199}}));
    // A palette entry can alter any row, so the whole screen counts as changed, even for a colour
    // that few pixels use.
    screen.palette[2] = 9;
    EXPECT_EQ(shown.changedRows(screen), (Spans{{0, 199}}));
    // Drops the stored screen, so an unchanged one is reported in full, as at the first call.
    shown.forget();
    EXPECT_EQ(shown.changedRows(screen), (Spans{{0, 199}}));
}

}  // namespace
}  // namespace frondel
