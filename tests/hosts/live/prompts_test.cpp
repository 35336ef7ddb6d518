// The words the window and the page show for where the game stands.
#include "hosts/live/prompts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace frondel::live {
namespace {

using Stage = GameStatus::Stage;

// The badge depends on the wave number as well as the stage: wave 0 gives no line even in
// Stage::wave, while a score or best of 0 is still written out.
TEST(Prompts, TheHudBadgeSaysScoreWaveReturnsAndBestOnceAWaveIsOn) {
    struct Case {
        GameStatus status;
        std::optional<std::string> line;
    };
    for (const Case& c : {
             // The values are positional: stage, score, wave, returns left, best. A best of 2335
             // alone brings up no badge.
             Case{{Stage::title, 0, 0, 0, 2335}, std::nullopt},
             Case{{Stage::wave, 0, 0, 0, 2335}, std::nullopt},  // the playfield being drawn
             Case{{Stage::wave, 0, 1, 5, 0}, "SCORE 0 WAVE 1 RETURNS 5 BEST 0"},
             Case{{Stage::bonus, 2035, 2, 0, 9000}, "SCORE 2035 WAVE 2 RETURNS 0 BEST 9000"},
             Case{{Stage::over, 123456, 19, 3, 123456},
                  "SCORE 123456 WAVE 19 RETURNS 3 BEST 123456"},
         }) {
        EXPECT_EQ(hudLine(c.status), c.line);
    }
}

TEST(Prompts, OnlyTheBonusScreenHasAHintOfItsOwn) {
    // Only the stage is named, so the hint has to come from it without a score or wave being set.
    EXPECT_EQ(stageHint({.stage = Stage::bonus}), "Any key: next wave");
    for (const Stage stage : {Stage::title, Stage::wave, Stage::over}) {
        EXPECT_EQ(stageHint({.stage = stage}), std::nullopt);
    }
}

TEST(Prompts, TheScreenshotNoticeNamesItsFolder) {
    EXPECT_EQ(screenshotNotice(true, "~/Pictures/frondel"),
              "screenshot saved in\n~/Pictures/frondel");
    // The folder is passed on failure too, but must not show, since nothing was saved there.
    EXPECT_EQ(screenshotNotice(false, "~/Pictures/frondel"), "screenshot failed");
}

}  // namespace
}  // namespace frondel::live
