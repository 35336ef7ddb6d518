// Return scoring: the count of returns, the marks at the top right and the score.
#include "play/scoring.h"

#include <gtest/gtest.h>

#include <array>

#include "play/playfield.h"
#include "support/play_table.h"

namespace frondel {
namespace {

using testing::PlayTable;

// A wave's marks as its set-up draws them, and the bomb of slot 2 just returned.
// The column of return mark j, 1 to 8, two pixels apart leftwards from x 298.
constexpr std::array<int, 9> markX{0, 298, 296, 294, 292, 290, 288, 286, 284};

struct ReturnTable : PlayTable {
    ReturnTable(float marks, float returnsLeft, float airTime, float score = 1000) {
        game.returnsLeft = marks;
        drawReturnMarks(display, game);
        game.returnsLeft = returnsLeft;
        game.score = score;
        game.currentSlot = 2;
        currentBomb(game).airTime = airTime;
        scoreReturn(display, game);
    }

    int markTop(int j) const { return display.screen().at(markX.at(j), 3); }
    int markBottom(int j) const { return display.screen().at(markX.at(j), 4); }
};

struct AirTimeCase {
    float airTime;
    float points;
};

TEST(Scoring, AddsHalfTheAirTimeRoundedDownAndShowsIt) {
    const AirTimeCase cases[] = {{225, 112}, {224, 112}, {1, 0}, {0, 0}, {3001, 1500}};
    for (const AirTimeCase& c : cases) {
        ReturnTable table(8, 8, c.airTime);
        EXPECT_EQ(table.game.score, 1000 + c.points) << "air time " << c.airTime;
        EXPECT_TRUE(testing::showsScore(table.display.screen(), table.game.score));
        EXPECT_EQ(table.display.foreground(), 1);
    }
}

TEST(Scoring, OnlyTheLeftmostStandingMarkLosesItsTopPixel) {
    ReturnTable table(8, 3, 50);
    EXPECT_EQ(table.game.returnsLeft, 2);
    for (int j = 1; j <= 8; ++j) {
        EXPECT_EQ(table.markTop(j), j <= 2 ? 5 : (j == 3 ? 3 : 5)) << "mark " << j;
        EXPECT_EQ(table.markBottom(j), 5) << "mark " << j;
    }
}

TEST(Scoring, LastReturnTurnsMarkOneToColour3) {
    ReturnTable table(5, 1, 50);
    EXPECT_EQ(table.game.returnsLeft, 0);
    EXPECT_EQ(table.markTop(1), 3);
    EXPECT_EQ(table.markBottom(1), 5);
    for (int j = 2; j <= 5; ++j) {
        EXPECT_EQ(table.markTop(j), 5) << "mark " << j;
    }
}

TEST(Scoring, ReturnAfterTheWavesLastStaysAtZeroAndStillScores) {
    ReturnTable table(5, 0, 101);
    EXPECT_EQ(table.game.returnsLeft, 0);
    EXPECT_EQ(table.game.score, 1050);
    EXPECT_TRUE(testing::showsScore(table.display.screen(), 1050));
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(table.markTop(j), 5) << "mark " << j;
    }
}

TEST(Scoring, MarksAfterSuccessiveReturnsShowTheReturnsStillNeeded) {
    PlayTable table;
    table.game.returnsLeft = 8;
    drawReturnMarks(table.display, table.game);
    table.game.currentSlot = 1;
    for (int left = 7; left >= 0; --left) {
        scoreReturn(table.display, table.game);
        ASSERT_EQ(table.game.returnsLeft, left);
        for (int j = 1; j <= 8; ++j) {
            EXPECT_EQ(table.display.screen().at(markX.at(j), 3), j <= left ? 5 : 3)
                << left << " left, mark " << j;
        }
    }
}

// A Ctrl+Break pressed before a return's score is printed ends the run at that print; the log
// must still hold the return, with the points the end counts.
TEST(Scoring, ReportsTheReturnBeforeTheScorePrintThatABreakEnds) {
    struct Events final : RunObserver {
        void onEvent(const GameEvent& event, std::int64_t /*polls*/) override {
            kinds.push_back(event.kind);
            scores.push_back(event.score);
        }
        std::vector<GameEvent::Kind> kinds;
        std::vector<double> scores;
    } events;
    PlayTable table;
    table.display.setObserver(&events);
    table.game.returnsLeft = 5;
    table.game.currentSlot = 2;
    currentBomb(table.game).airTime = 40;
    table.record.addBreak(table.display.pollCount() + 1, 0);
    const auto end = testing::endOf([&] { scoreReturn(table.display, table.game); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->reason, EndReason::ctrlBreak);
    EXPECT_EQ(events.kinds, std::vector{GameEvent::Kind::bombReturn});
    EXPECT_EQ(events.scores, std::vector{20.0});
}

}  // namespace
}  // namespace frondel
