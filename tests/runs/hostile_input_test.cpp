// Hostile input at every stage of a run, headless: every character code and scan code, Ctrl+Break
// and floods of keystrokes, at the title, in play, at the bonus wait and during the explosion.
// Each run is held to the rules of play (checks/play_watch.h) and must end for the right reason:
// "quit" only from an "i" taken in a tick, "break" at the next keystroke taken or text printed,
// "explosion" when a bomb lands, and no error stop ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checks/play_watch.h"
#include "runs/autoplayer.h"
#include "runs/headless_run.h"

namespace frondel {
namespace {

constexpr std::uint32_t clockTicks = 300'000;
// Polls a run goes on after the hostile input: no bomb lands in them.
constexpr std::int64_t afterwards = 40;
constexpr int floodSize = 300;

enum class Stage : std::uint8_t { title, play, lastTick, bonus, explosion };

const char* stageName(Stage stage) {
    switch (stage) {
        case Stage::title:
            return "title";
        case Stage::play:
            return "play";
        case Stage::lastTick:
            return "last tick of a wave";
        case Stage::bonus:
            return "bonus";
        case Stage::explosion:
            return "explosion";
    }
    return "?";
}

// Where each stage stands in two reference runs from the same clock: one steered by the
// autoplayer up to the bonus wait of wave 1, one left alone after the title until a bomb lands.
struct Stages {
    std::vector<InputItem> steering;  // the autoplayer's keys
    std::int64_t playPoll = 0;
    std::int64_t lastTickPoll = 0;
    std::int64_t bonusPoll = 0;
    std::int64_t explosionPoll = 0;  // the poll that never comes: the bomb lands before it
    std::int64_t waveEnd_ns = 0;     // virtual time at the wave's end, as the bonus line starts

    std::int64_t poll(Stage stage) const {
        switch (stage) {
            case Stage::title:
                return 1;
            case Stage::play:
                return playPoll;
            case Stage::lastTick:
                return lastTickPoll;
            case Stage::bonus:
                return bonusPoll;
            case Stage::explosion:
                return explosionPoll;
        }
        return 0;
    }

    // What the time of a break pressed between polls counts from: the start of the run, or the
    // start of the bonus line.
    std::int64_t start_ns(Stage stage) const { return stage == Stage::bonus ? waveEnd_ns : 0; }
};

// Notes the polls of the steered reference run and stops it at the bonus wait.
class StageProbe final : public RunObserver {
  public:
    StageProbe(const GameState& game, const Display& display, Stages& stages)
        : game_(game), display_(display), stages_(stages) {}

    void beforePoll(std::int64_t poll, const Screen& /*screen*/) override {
        if (game_.waveColour != 0 && firstTick_ == 0) {
            firstTick_ = poll;
            stages_.playPoll = poll + 1000;
        }
        if (waveEnded_) {
            stages_.bonusPoll = poll;
            throw ProgramEnd{EndReason::limit};
        }
    }
    void onEvent(const GameEvent& event, std::int64_t polls) override {
        if (event.kind == GameEvent::Kind::waveEnd) {
            waveEnded_ = true;
            stages_.lastTickPoll = polls;
            stages_.waveEnd_ns = display_.virtualTime_ns();
        }
    }

  private:
    const GameState& game_;
    const Display& display_;
    Stages& stages_;
    std::int64_t firstTick_ = 0;
    bool waveEnded_ = false;
};

Stages findStages() {
    Stages stages;
    {
        HeadlessRun run(
            Replay{.clock_ticks = clockTicks, .items = {}, .closedAt_ns = {}, .ending = {}});
        StageProbe probe(run.game, run.display, stages);
        Autoplayer player(run.game, run.record);
        ObserverList observers{&probe, &player};
        run.display.setObserver(&observers);
        run.run();
        stages.steering = run.record.items;
    }
    HeadlessRun alone(
        Replay{.clock_ticks = clockTicks, .items = {}, .closedAt_ns = {}, .ending = {}});
    alone.record.addKey(1, ' ');
    alone.run();
    stages.explosionPoll = alone.display.pollCount() + 1;
    return stages;
}

const Stages& stages() {
    static const Stages found = findStages();
    return found;
}

struct Outcome {
    EndReason reason = EndReason::error;
    std::int64_t lastPoll = 0;
    std::optional<std::string> problem;
};

// The run from the clock, steered up to `stage`, then given `input` at the stage's poll and
// left to itself for a few polls.
Outcome playWith(Stage stage, const std::vector<InputItem>& input) {
    const std::int64_t at = stages().poll(stage);
    Replay record{.clock_ticks = clockTicks, .items = {}, .closedAt_ns = {}, .ending = {}};
    if (stage == Stage::explosion) {
        record.addKey(1, ' ');
    } else {
        std::ranges::copy_if(stages().steering, std::back_inserter(record.items),
                             [&](const InputItem& item) { return item.poll < at; });
    }
    for (InputItem item : input) {
        item.poll += at;
        if (item.pressedAt_ns) {
            *item.pressedAt_ns += stages().start_ns(stage);
        }
        record.items.push_back(item);
    }
    HeadlessRun run(std::move(record), at + afterwards);
    PlayWatch watch(run.game, run.record);
    run.display.setObserver(&watch);
    const ProgramEnd end = run.run();
    watch.finish(end);
    return {end.reason, run.display.pollCount(), watch.problem()};
}

InputItem key(int code, std::int64_t after = 0) {
    return {after, InputItem::Kind::key, static_cast<std::uint8_t>(code)};
}
InputItem scan(int code) {
    return {0, InputItem::Kind::scan, static_cast<std::uint8_t>(code)};
}
InputItem ctrlBreak(std::int64_t after = 0) {
    return {after, InputItem::Kind::ctrlBreak, 0};
}
// A break pressed before the stage's poll, `pressed_ns` into the stage.
InputItem ctrlBreakPressedAt(std::int64_t pressed_ns) {
    return {0, InputItem::Kind::ctrlBreak, 0, pressed_ns};
}

// What a single keystroke at a stage leads to: only "i" in a tick quits; a key at a wait only
// ends the wait; nothing reaches a game whose bomb is already exploding.
EndReason endAfterOneKeystroke(Stage stage, const InputItem& keystroke) {
    if (stage == Stage::explosion) {
        return EndReason::explosion;
    }
    const bool quitKey = keystroke.kind == InputItem::Kind::key && keystroke.value == 'i';
    const bool inTick = stage == Stage::play || stage == Stage::lastTick;
    return quitKey && inTick ? EndReason::quit : EndReason::limit;
}

class EveryStage : public ::testing::TestWithParam<Stage> {};

TEST_P(EveryStage, EveryCharacterCodeEndsTheRunCleanly) {
    for (int code = 1; code <= 255; ++code) {
        SCOPED_TRACE("character code " + std::to_string(code));
        const Outcome outcome = playWith(GetParam(), {key(code)});
        EXPECT_EQ(outcome.problem, std::nullopt);
        EXPECT_EQ(outcome.reason, endAfterOneKeystroke(GetParam(), key(code)));
    }
}

TEST_P(EveryStage, EveryScanCodeEndsTheRunCleanly) {
    for (int code = 0; code <= 255; ++code) {
        SCOPED_TRACE("scan code " + std::to_string(code));
        const Outcome outcome = playWith(GetParam(), {scan(code)});
        EXPECT_EQ(outcome.problem, std::nullopt);
        EXPECT_EQ(outcome.reason, endAfterOneKeystroke(GetParam(), scan(code)));
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStage,
                         ::testing::Values(Stage::title, Stage::play, Stage::lastTick, Stage::bonus,
                                           Stage::explosion),
                         [](const auto& info) {
                             std::string name = stageName(info.param);
                             std::erase(name, ' ');
                             return name;
                         });

struct BreakCase {
    Stage stage;
    EndReason reason;
    std::vector<InputItem> input;
    std::int64_t lastPollAfterStage;  // polls made after the stage's poll when the run ends
};

// Ctrl+Break acts only when a keystroke is taken or text is printed. Pressed during the title
// disc it ends the program at the title's print; pressed 1 s into the bonus line, at its next
// print; both before the poll that comes next.
const BreakCase breakCases[] = {
    {Stage::title, EndReason::ctrlBreak, {ctrlBreakPressedAt(0)}, -1},
    {Stage::bonus, EndReason::ctrlBreak, {ctrlBreakPressedAt(1'000'000'000)}, -1},
    {Stage::title, EndReason::limit, {ctrlBreak()}, afterwards},
    {Stage::title, EndReason::ctrlBreak, {ctrlBreak(), key(' ')}, 0},
    {Stage::title, EndReason::ctrlBreak, {ctrlBreak(), key(' ', 10)}, 10},
    {Stage::play, EndReason::ctrlBreak, {ctrlBreak(), key('p')}, 0},
    {Stage::play, EndReason::ctrlBreak, {ctrlBreak(), scan(75)}, 0},
    {Stage::play, EndReason::ctrlBreak, {ctrlBreak(), key('i', 7)}, 7},
    // The wave ends straight after this tick and the bonus line is printed at once.
    {Stage::lastTick, EndReason::ctrlBreak, {ctrlBreak()}, 0},
    {Stage::bonus, EndReason::limit, {ctrlBreak()}, afterwards},
    {Stage::bonus, EndReason::ctrlBreak, {ctrlBreak(), key('i')}, 0},
    {Stage::explosion, EndReason::explosion, {ctrlBreak()}, -1},
};

TEST(CtrlBreak, EndsTheRunAtTheNextKeystrokeOrPrintAtEveryStage) {
    for (const BreakCase& test : breakCases) {
        SCOPED_TRACE(std::string(stageName(test.stage)) + ", " + std::to_string(test.input.size()) +
                     " items");
        const Outcome outcome = playWith(test.stage, test.input);
        EXPECT_EQ(outcome.problem, std::nullopt);
        EXPECT_EQ(outcome.reason, test.reason);
        EXPECT_EQ(outcome.lastPoll, stages().poll(test.stage) + test.lastPollAfterStage);
    }
}

struct FloodCase {
    Stage stage;
    EndReason reason;
    int code;
    std::int64_t lastPollAfterStage;
};

// Hundreds of keystrokes before one poll: 15 wait in the queue, the rest are lost. After a wait
// the keystrokes left over are taken by the next ticks, so a flood of "i" that ends a wait quits
// at the next tick.
const FloodCase floodCases[] = {
    {Stage::title, EndReason::limit, ' ', afterwards},
    {Stage::title, EndReason::quit, 'i', 1},
    {Stage::play, EndReason::limit, 'p', afterwards},
    {Stage::play, EndReason::limit, 'o', afterwards},
    {Stage::play, EndReason::quit, 'i', 0},
    {Stage::bonus, EndReason::limit, 'p', afterwards},
    {Stage::bonus, EndReason::quit, 'i', 1},
    {Stage::explosion, EndReason::explosion, 'i', -1},
};

TEST(KeyFlood, HundredsOfKeystrokesBeforeOnePollEndCleanly) {
    for (const FloodCase& test : floodCases) {
        SCOPED_TRACE(std::string(stageName(test.stage)) + ", code " + std::to_string(test.code));
        const Outcome outcome = playWith(test.stage, std::vector(floodSize, key(test.code)));
        EXPECT_EQ(outcome.problem, std::nullopt);
        EXPECT_EQ(outcome.reason, test.reason);
        EXPECT_EQ(outcome.lastPoll, stages().poll(test.stage) + test.lastPollAfterStage);
    }
}

TEST(KeyFlood, AMixedFloodAtEveryStageEndsCleanly) {
    std::vector<InputItem> flood;
    flood.reserve(floodSize);
    for (int i = 0; i < floodSize; ++i) {
        flood.push_back(i % 3 == 0 ? scan(i % 256) : key(1 + i % 255));
    }
    for (const Stage stage : {Stage::title, Stage::play, Stage::bonus, Stage::explosion}) {
        SCOPED_TRACE(stageName(stage));
        const Outcome outcome = playWith(stage, flood);
        EXPECT_EQ(outcome.problem, std::nullopt);
        EXPECT_NE(outcome.reason, EndReason::error);
    }
}

}  // namespace
}  // namespace frondel
