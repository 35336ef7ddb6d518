// Where the game stands, as the runner tells the host a player watches, from a steered game that
// clears waves 1 and 2 and quits in wave 3.
#include "runner/status_feed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "record/replay_file.h"
#include "runs/headless_run.h"

namespace frondel {
namespace {

using live::GameStatus;
using Stage = GameStatus::Stage;

struct Step {
    Stage stage;
    int wave;
    int returnsLeft;
    friend bool operator==(const Step&, const Step&) = default;
};

TEST(StatusFeed, TheStagesFollowTheWavesAndTheBonusScreens) {
    HeadlessRun run(
        readReplayFile((std::filesystem::path(FRONDEL_REPLAYS) / "two_waves.replay").string()));
    std::vector<GameStatus> told;
    StatusFeed feed(
        run.game, run.record, [&](const GameStatus& status) { told.push_back(status); }, 2000);
    run.display.setObserver(&feed);
    run.run();

    std::vector<Step> stages;
    for (const GameStatus& status : told) {
        if (stages.empty() || stages.back().stage != status.stage ||
            stages.back().wave != status.wave) {
            stages.push_back({status.stage, status.wave, status.returnsLeft});
        }
    }
    // Wave 1 needs 5 returns, each later one 8; the bonus screen comes with none left.
    // The key at poll 1 ends the title at once: play begins there, before the playfield is drawn.
    EXPECT_EQ(stages, (std::vector<Step>{{Stage::wave, 0, 0},
                                         {Stage::wave, 1, 5},
                                         {Stage::bonus, 1, 0},
                                         {Stage::wave, 2, 8},
                                         {Stage::bonus, 2, 0},
                                         {Stage::wave, 3, 8}}));
    // The game's end: 2035 after wave 2 and its bonus of 300, beyond the best kept before.
    EXPECT_EQ(told.front().best, 2000);
    EXPECT_EQ(told.back().score, 2335);
    EXPECT_EQ(told.back().best, 2335);
    // Told only when something changed.
    for (std::size_t i = 1; i < told.size(); ++i) {
        EXPECT_NE(told[i], told[i - 1]);
    }
}

// The title waits until poll 40, then nobody steers: the first bomb down explodes.
TEST(StatusFeed, TheTitleLastsUntilItsKeyAndTheExplosionEndsTheGame) {
    Replay record;
    record.clock_ticks = 1;
    record.items = {{40, InputItem::Kind::key, ' '}};
    HeadlessRun run(record);
    std::vector<std::pair<GameStatus, std::int64_t>> told;
    std::int64_t poll = 0;
    StatusFeed feed(
        run.game, run.record, [&](const GameStatus& status) { told.emplace_back(status, poll); },
        0);
    struct Polls final : RunObserver {
        std::int64_t& at;
        explicit Polls(std::int64_t& at) : at(at) {}
        void beforePoll(std::int64_t number, const Screen& /*screen*/) override { at = number; }
    } polls(poll);
    ObserverList observers{&polls, &feed};
    run.display.setObserver(&observers);
    EXPECT_EQ(run.run().reason, EndReason::explosion);
    ASSERT_GE(told.size(), 3U);
    EXPECT_EQ(told[0], std::pair(GameStatus{.stage = Stage::title}, std::int64_t{1}));
    EXPECT_EQ(told[1], std::pair(GameStatus{.stage = Stage::wave}, std::int64_t{40}));
    EXPECT_EQ(told.back().first.stage, Stage::over);
    EXPECT_EQ(told.back().first.wave, 1);
}

}  // namespace
}  // namespace frondel
