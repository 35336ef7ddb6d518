// The keyboard: polls that never wait, the 15-keystroke queue, keys without a character, poll
// numbering, and Ctrl+Break acted on at the next print or keystroke taken, also between polls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/display_machine.h"

namespace frondel {
namespace {

using testing::endOf;
using testing::Machine;

// Keystrokes and breaks are scripted in a Replay, each with the number of the poll at which it
// falls due, and a machine built from it is then polled or made to print. One poll hands over at
// most one keystroke, as a string that is empty when none waits. A break only leaves a mark at
// first; the next keystroke taken or the next print turns it into the program's end, which endOf
// catches and returns with its reason. Polls are counted from 1, so the result at index i belongs
// to poll i + 1.
std::vector<std::string> polls(Display& display, int count) {
    std::vector<std::string> results;
    results.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        results.push_back(display.pollKey());
    }
    return results;
}

TEST(PollKey, WithNothingTypedReturnsEmptyEveryTime) {
    Machine machine;
    EXPECT_EQ(polls(machine.display, 50), std::vector<std::string>(50, ""));
}

TEST(PollKey, KeysTypedBeforeAPollComeBackOldestFirst) {
    Replay input;
    input.addKey(1, 'o');
    input.addKey(1, 'P');
    input.addKey(1, ' ');
    Machine machine(input);
    EXPECT_EQ(polls(machine.display, 4), (std::vector<std::string>{"o", "P", " ", ""}));
}

TEST(PollKey, QueueHoldsFifteenAndLosesTheSixteenth) {
    Replay input;
    std::vector<std::string> expected;
    for (int i = 0; i < 16; ++i) {
        input.addKey(1, static_cast<std::uint8_t>('a' + i));
        expected.emplace_back(1, static_cast<char>('a' + i));
    }
    // The sixteenth key, 'p', is lost for good rather than delayed, so the last poll finds the
    // queue empty.
    expected.back() = "";
    Machine machine(input);
    EXPECT_EQ(polls(machine.display, 16), expected);
}

// The first poll takes one of the fifteen and leaves fourteen, so the key due at poll 2 gets the
// last place. It comes out behind the remaining keys, at the sixteenth poll.
TEST(PollKey, FreedRoomInTheQueueTakesNewKeystrokes) {
    Replay input;
    for (int i = 0; i < 15; ++i) {
        input.addKey(1, 'x');
    }
    input.addKey(2, 'y');
    Machine machine(input);
    const std::vector<std::string> results = polls(machine.display, 17);
    EXPECT_EQ(results[14], "x");
    EXPECT_EQ(results[15], "y");
    EXPECT_EQ(results[16], "");
}

// Such a key comes back as two characters, code 0 and then the scan code. The expected strings are
// built from character lists, because a string literal would be cut off at its zero character.
// Enter has a character, code 13, and comes back as that alone.
TEST(PollKey, KeysWithoutACharacterGiveCode0AndTheirScanCode) {
    Replay input;
    input.addScan(1, 75);
    input.addKey(1, 13);
    input.addScan(1, 59);
    Machine machine(input);
    EXPECT_EQ(polls(machine.display, 4),
              (std::vector<std::string>{std::string{'\0', 75}, "\r", std::string{'\0', 59}, ""}));
}

TEST(PollKey, CountsPollsFrom1AndHandsAKeyOverAtItsPoll) {
    Replay input;
    input.addKey(3, 'p');
    input.addKey(5, 'o');
    Machine machine(input);
    EXPECT_EQ(machine.display.pollCount(), 0);
    EXPECT_EQ(polls(machine.display, 6), (std::vector<std::string>{"", "", "p", "", "o", ""}));
    EXPECT_EQ(machine.display.pollCount(), 6);
}

// A run of polls with Ctrl+Break somewhere in it: the poll at which the program ends, if any.
struct BreakCase {
    // Becomes part of the test's name, so it is limited to letters, digits and underscores.
    const char* name;
    std::vector<InputItem> items;
    // The poll that ends the program returns nothing, so its keystroke is missing here.
    std::vector<std::string> resultsBeforeTheEnd;
    bool ends;
};

class BreakAtPolls : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakAtPolls, EndsOnlyWhenAKeystrokeIsTaken) {
    const BreakCase& c = GetParam();
    Replay input;
    input.items = c.items;
    Machine machine(input);
    // Declared outside the lambda, so the results gathered before the end are still there to
    // compare.
    std::vector<std::string> results;
    const auto end = endOf([&] {
        for (int i = 0; i < 6; ++i) {
            results.push_back(machine.display.pollKey());
        }
    });
    EXPECT_EQ(results, c.resultsBeforeTheEnd);
    // Has to stop the test on a mismatch, since the end is read below whenever one is expected.
    ASSERT_EQ(end.has_value(), c.ends);
    if (c.ends) {
        EXPECT_EQ(end->reason, EndReason::ctrlBreak);
    }
}

using Kind = InputItem::Kind;

// Within one poll the order of key and break makes no difference: both ways poll 1 ends the
// program. With the break at poll 2 and the key at poll 4, three empty polls pass first. In the
// last case the only key was taken at poll 1, so the mark stays without effect through poll 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakAtPolls,
    ::testing::Values(
        BreakCase{"withAKeyWaiting", {{1, Kind::key, 'p'}, {1, Kind::ctrlBreak, 0}}, {}, true},
        BreakCase{"beforeTheKey", {{1, Kind::ctrlBreak, 0}, {1, Kind::key, 'p'}}, {}, true},
        BreakCase{"keyLater", {{2, Kind::ctrlBreak, 0}, {4, Kind::scan, 72}}, {"", "", ""}, true},
        BreakCase{"afterTheLastKey",
                  {{1, Kind::key, 'o'}, {2, Kind::ctrlBreak, 0}},
                  {"o", "", "", "", "", ""},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CtrlBreak, DiscardsTheWaitingKeystrokes) {
    Replay input;
    input.addKey(1, 'a');
    input.addKey(1, 'b');
    input.addKey(1, 'c');
    input.addBreak(2);
    Machine machine(input);
    EXPECT_EQ(machine.display.pollKey(), "a");
    // Poll 2 would have returned b; the break due at that poll ends the program instead and
    // empties the queue. The machine can still be polled afterwards.
    ASSERT_TRUE(endOf([&] { machine.display.pollKey(); }));
    EXPECT_EQ(machine.display.pollKey(), "") << "b and c were thrown away";
}

class BreakAtPrint : public ::testing::TestWithParam<bool> {};

TEST_P(BreakAtPrint, EndsTheProgramBeforeAnythingIsPainted) {
    Replay input;
    input.addBreak(1);
    Machine machine(input);
    Display& display = machine.display;
    // The mode comes first, because setting it sends the cursor back to row 1, column 1.
    display.setScreenMode(7);
    display.moveCursor(5, 5);
    // This poll brings the break in. It takes no keystroke, so it returns normally and leaves the
    // mark for the print.
    EXPECT_EQ(display.pollKey(), "");
    const auto end = endOf([&] {
        if (GetParam()) {
            display.printNumber(300);
        } else {
            display.printText("SCORE");
        }
    });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->reason, EndReason::ctrlBreak);
    EXPECT_TRUE(testing::litPixels(display.screen()).empty());
    EXPECT_EQ(display.cursor().row, 5);
    EXPECT_EQ(display.cursor().column, 5);
}

INSTANTIATE_TEST_SUITE_P(TextOrNumber, BreakAtPrint, ::testing::Bool());

// A break pressed between two polls sets its mark at once: a print after it ends the program
// before the next poll comes, a print before it goes ahead.
TEST(CtrlBreak, PressedBetweenPollsIsActedOnByTheNextPrint) {
    Replay input;
    const std::int64_t pressedAt_ns = 1'000'000;
    // The break belongs to poll 2 but carries its own time of 1 ms, so it can take effect before
    // that poll is made.
    input.addBreak(2, pressedAt_ns);
    Machine machine(input);
    Display& display = machine.display;
    display.setScreenMode(7);
    EXPECT_EQ(display.pollKey(), "");
    // Without this the first print could already come after the break, and its success would show
    // nothing.
    ASSERT_LT(display.virtualTime_ns(), pressedAt_ns);
    display.printText("A");
    EXPECT_FALSE(testing::litPixels(display.screen()).empty()) << "pressed later";
    // Pausing moves the virtual time on without a poll, so the break falls due by its time alone.
    while (display.virtualTime_ns() < pressedAt_ns) {
        display.pauseStep();
    }
    const auto end = endOf([&] { display.printText("B"); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->reason, EndReason::ctrlBreak);
    // Still 1: the end came from the print and not from a second poll.
    EXPECT_EQ(display.pollCount(), 1);
    EXPECT_EQ(display.cursor().column, 2) << "B was never painted";
}

// The window hands a break over as it reads it, between two prints: a print after that acts on
// it, whatever was looked at before, and of several breaks for one poll the first one due counts.
TEST(CtrlBreak, PressedBetweenPollsCountsWhenItArrivesAfterEarlierPrints) {
    Machine machine;
    Display& display = machine.display;
    display.setScreenMode(7);
    EXPECT_EQ(display.pollKey(), "");
    // These items join the record while the machine is already running. A key and a break due 50
    // ms later come first, so the search for a due break must not stop at either of them.
    machine.record.addKey(2, 'a');
    machine.record.addBreak(2, display.virtualTime_ns() + 50'000'000);
    display.printText("A");
    // Added last but due at once, so this break takes effect before the one ahead of it in the
    // record.
    machine.record.addBreak(2, display.virtualTime_ns());
    const auto end = endOf([&] { display.printText("B"); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->reason, EndReason::ctrlBreak);
    EXPECT_EQ(display.cursor().column, 2) << "B was never painted";
}

}  // namespace
}  // namespace frondel
