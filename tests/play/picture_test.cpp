// The one check that catches any erase/draw mismatch: at every tick of a long game, putting the
// bomber, both catchers and every live bomb once more by exclusive-or must leave exactly the
// fixed picture: the bands and the line, the score line and the return marks. The check itself
// (checks/whole_picture.h) is the one the fuzzer holds every game to.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "checks/whole_picture.h"
#include "support/watched_game.h"

namespace frondel {
namespace {

using testing::WatchedGame;

TEST(WholePicture, FiguresAreTheOnlyChangeToTheFixedPictureAtEveryTick) {
    WatchedGame game(300000, 500'000);
    WholePictureCheck check;
    int ticks = 0;
    std::optional<std::string> firstProblem;
    game.onPoll = [&](std::int64_t poll, const Screen& screen) {
        if (game.phase() != WatchedGame::Phase::ticks) {
            return;
        }
        ++ticks;
        if (const auto problem = check.problem(screen, game.run.game); problem && !firstProblem) {
            firstProblem = "poll " + std::to_string(poll) + ", wave " +
                           std::to_string(game.wave()) + ": " + *problem;
        }
    };
    const ProgramEnd end = game.play();
    EXPECT_EQ(end.reason, EndReason::limit);
    EXPECT_GE(game.wave(), 5);
    EXPECT_GT(ticks, 100'000);
    EXPECT_EQ(firstProblem, std::nullopt);
}

}  // namespace
}  // namespace frondel
