// The best score kept between runs: read back, beaten, and a damaged file replaced.
#include "files/best_score.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/files.h"

namespace frondel {
namespace {

TEST(BestScore, IsReadBackAndOnlyABetterScoreIsWritten) {
    const testing::TempDir directory;
    const std::filesystem::path file = directory.path() / "deep" / "frondel" / "best-score";
    std::string problem;
    {
        BestScore best(file);
        EXPECT_EQ(best.best(), 0);
        EXPECT_FALSE(best.problem()) << "no file yet is no problem";
        EXPECT_TRUE(best.record(1234.5, problem));
        EXPECT_FALSE(best.record(1000, problem));
    }
    EXPECT_EQ(testing::readText(file.string()), "1234.5\n");
    BestScore again(file);
    EXPECT_EQ(again.best(), 1234.5);
    EXPECT_TRUE(again.record(20'000'000, problem));
    EXPECT_EQ(BestScore(file).best(), 20'000'000);
    EXPECT_EQ(problem, "");
}

TEST(BestScore, ADamagedFileIsSaidOnceAndReplacedByTheNextGame) {
    const std::vector<std::string> damaged = {
        "", "abc\n", "-5\n", "nan\n", "12 13\n", "7\n\n", std::string("5\0", 2)};
    for (const std::string& contents : damaged) {
        const testing::TempDir directory;
        const std::string file = directory.file("best-score");
        testing::writeText(file, contents);
        BestScore best(file);
        ASSERT_TRUE(best.problem()) << contents;
        EXPECT_NE(best.problem()->find(file), std::string::npos);
        EXPECT_EQ(best.best(), 0);
        std::string problem;
        EXPECT_FALSE(best.record(0, problem)) << "a score of 0 beats nothing";
        EXPECT_FALSE(best.problem());
        EXPECT_EQ(testing::readText(file), "0\n") << "the damaged file is replaced all the same";
    }
}

TEST(BestScore, AFileThatCannotBeWrittenIsAMessageNotAFailure) {
    const testing::TempDir directory;
    const std::filesystem::path blocked = directory.path() / "not-a-folder";
    testing::writeText(blocked.string(), "");
    BestScore best(blocked / "best-score");
    std::string problem;
    EXPECT_TRUE(best.record(300, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(best.best(), 300) << "the best of this run still counts";
}

}  // namespace
}  // namespace frondel
