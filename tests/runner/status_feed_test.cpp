// Where the game stands, as the runner tells the host a player watches, from a steered game that
// clears waves 1 and 2 and quits in wave 3.
#include "runner/status_feed.h"

#include <gtest/gtest.h>

#include <filesystem>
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
    StatusFeed feed(run.game, [&](const GameStatus& status) { told.push_back(status); }, 2000);
    run.display.setObserver(&feed);
    run.run();

    std::vector<Step> stages;
    for (const GameStatus& status : told) {
        if (stages.empty() || stages.back().stage != status.stage) {
            stages.push_back({status.stage, status.wave, status.returnsLeft});
        }
    }
    // Wave 1 needs 5 returns, each later one 8; the bonus screen comes with none left.
    EXPECT_EQ(stages, (std::vector<Step>{{Stage::title, 0, 0},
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

TEST(StatusFeed, TheExplosionEndsTheGame) {
    HeadlessRun run(
        readReplayFile((std::filesystem::path(FRONDEL_REPLAYS) / "explosion.replay").string()));
    std::vector<GameStatus> told;
    StatusFeed feed(run.game, [&](const GameStatus& status) { told.push_back(status); }, 0);
    run.display.setObserver(&feed);
    run.run();
    EXPECT_EQ(told.back().stage, Stage::over);
    EXPECT_EQ(told.back().wave, 1);
}

}  // namespace
}  // namespace frondel
