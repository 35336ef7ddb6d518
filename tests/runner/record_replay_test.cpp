// A game recorded as it is played replays, from its file, to exactly the same end with exactly the
// same events.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "record/event_log.h"
#include "record/replay_file.h"
#include "runner/run.h"
#include "runs/autoplayer.h"
#include "runs/headless_run.h"
#include "support/files.h"

namespace frondel {
namespace {

// The autoplayer for the first two waves; then the catchers stand still until a bomb lands.
class TwoWavePlayer final : public RunObserver {
  public:
    TwoWavePlayer(const GameState& game, Replay& record) : game_(game), player_(game, record) {}

    void beforePoll(std::int64_t poll, const Screen& screen) override {
        if (waveNumber(game_) <= 2) {
            player_.beforePoll(poll, screen);
        }
    }

  private:
    const GameState& game_;
    Autoplayer player_;
};

// A game played and recorded the way the window records: each keystroke goes into the record the
// game is fed from, at the poll it reaches the game, and the end is written last. Closed at
// `closedAt_ns`, if given, as the window closes.
struct SteeredGame {
    SteeredGame(std::uint32_t clock, std::int64_t maxPolls,
                std::optional<std::int64_t> closedAt_ns = std::nullopt)
        : run(Replay{.clock_ticks = clock, .items = {}, .closedAt_ns = closedAt_ns, .ending = {}},
              maxPolls) {
        observers.add(player);
        observers.add(events);
        run.display.setObserver(&observers);
        const ProgramEnd end = run.run();
        run.record.ending = RecordedEnd{end.reason, run.display.pollCount()};
        events.finish({end.reason, run.display.pollCount(), run.game.score, waveNumber(run.game)});
        eventsFile.commit();
        eventsText = testing::readText(directory.file("recorded.jsonl"));
    }

    testing::TempDir directory;
    OutputFile eventsFile{directory.file("recorded.jsonl")};
    std::string eventsText;
    HeadlessRun run;
    TwoWavePlayer player{run.game, run.record};
    EventLog events{eventsFile};
    ObserverList observers;
};

std::string replayedEvents(const testing::TempDir& directory, const Replay& record) {
    writeReplayFile(directory.file("game.txt"), record);
    Options options;
    options.headless = true;
    options.playPath = directory.file("game.txt");
    options.eventsPath = directory.file("events.jsonl");
    EXPECT_EQ(runGame(options, {}), exitGameEnded);
    return testing::readText(directory.file("events.jsonl"));
}

class RecordAndReplay : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RecordAndReplay, AgreeOnEveryEventAndTheEnd) {
    const SteeredGame recorded(GetParam(), 5'000'000);
    ASSERT_NE(recorded.eventsText.find("\"ev\":\"wave_end\""), std::string::npos)
        << "the steering should clear a wave";
    ASSERT_NE(recorded.eventsText.find("\"reason\":\"explosion\""), std::string::npos);
    const testing::TempDir directory;
    EXPECT_EQ(replayedEvents(directory, recorded.run.record), recorded.eventsText);
}

INSTANTIATE_TEST_SUITE_P(Clocks, RecordAndReplay, ::testing::Values(0U, 1000U, 1573039U));

TEST(RecordAndReplay, AgreeWhenThePollLimitEndsTheRecording) {
    const SteeredGame recorded(4242, 30'000);
    const std::string& events = recorded.eventsText;
    ASSERT_NE(events.find(R"("reason":"limit","poll":30000)"), std::string::npos) << events;
    const testing::TempDir directory;
    Options options;
    options.headless = true;
    options.maxPolls = 30'000;
    writeReplayFile(directory.file("game.txt"), recorded.run.record);
    options.playPath = directory.file("game.txt");
    options.eventsPath = directory.file("events.jsonl");
    EXPECT_EQ(runGame(options, {}), exitGameEnded);
    EXPECT_EQ(testing::readText(directory.file("events.jsonl")), recorded.eventsText);
}

struct Damage {
    const char* what;
    std::optional<std::int64_t> closedAt_ns;  // of the recorded game
    std::string (*damage)(const std::string& text);
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.rfind(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A recording damaged where it still reads as a replay plays another game, which the end item at
// its end finds out: the status says so, and the outputs are still written.
class DamagedRecording : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedRecording, PlaysToAnotherEndThanItsEndItemAndFails) {
    const SteeredGame recorded(1000, 5'000'000, GetParam().closedAt_ns);
    const testing::TempDir directory;
    const std::string text = formatReplay(recorded.run.record);
    const std::string damaged = GetParam().damage(text);
    ASSERT_NE(damaged, text);
    testing::writeText(directory.file("game.txt"), damaged);
    Options options;
    options.headless = true;
    options.playPath = directory.file("game.txt");
    options.eventsPath = directory.file("events.jsonl");
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runGame(options, {}), exitFileProblem);
    ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("frondel: " + directory.file("game.txt") + ": the replay ran to 'end ", 0),
              0U)
        << err;
    EXPECT_NE(err.find("', but the file ends with 'end "), std::string::npos) << err;
    EXPECT_NE(testing::readText(directory.file("events.jsonl")).find(R"({"ev":"end")"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedRecording,
    ::testing::Values(
        Damage{"the last digit of the end item lost, its line feed kept", std::nullopt,
               [](const std::string& text) { return text.substr(0, text.size() - 2) + "\n"; }},
        Damage{"another reason in the end item", std::nullopt,
               [](const std::string& text) { return replaced(text, "end explosion", "end quit"); }},
        Damage{"the steering lost from some poll on", std::nullopt,
               [](const std::string& text) {
                   const std::size_t half = text.find('\n', text.size() / 2) + 1;
                   return text.substr(0, half) + text.substr(text.rfind("end "));
               }},
        Damage{"the closing time cut short", 20'000'000'000,
               [](const std::string& text) {
                   return replaced(text, "closed 20000000000\n", "closed 20000000\n");
               }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// What an earlier FRONDEL wrote has no end item: it still plays, with a warning.
TEST(RecordAndReplay, AVersion1RecordingPlaysWithAWarning) {
    SteeredGame recorded(1000, 5'000'000);
    recorded.run.record.ending.reset();
    const testing::TempDir directory;
    ::testing::internal::CaptureStderr();
    const std::string events = replayedEvents(directory, recorded.run.record);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "frondel: " + directory.file("game.txt") +
                  ": a version 1 replay, without an end item: it may be incomplete\n");
    EXPECT_EQ(events, recorded.eventsText);
}

}  // namespace
}  // namespace frondel
