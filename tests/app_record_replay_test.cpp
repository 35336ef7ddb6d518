// A game recorded as it is played replays, from its file, to exactly the same end with exactly the
// same events.
#include <gtest/gtest.h>

#include "app/event_log.h"
#include "app/replay_file.h"
#include "app/run.h"
#include "app_files.h"
#include "autoplay/autoplayer.h"
#include "headless/run.h"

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
// game is fed from, at the poll it reaches the game.
struct SteeredGame {
    SteeredGame(std::uint32_t clock, std::int64_t maxPolls)
        : run(Replay{.clock_ticks = clock, .items = {}, .closedAt_ns = {}}, maxPolls) {
        observers.add(player);
        observers.add(events);
        run.display.setObserver(&observers);
        const ProgramEnd end = run.run();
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
    EXPECT_EQ(runGame(options), exitGameEnded);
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
    EXPECT_EQ(runGame(options), exitGameEnded);
    EXPECT_EQ(testing::readText(directory.file("events.jsonl")), recorded.eventsText);
}

}  // namespace
}  // namespace frondel
