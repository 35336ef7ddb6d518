// Waves and ticks over a long game played by the autoplayer: when the bomber and the bombs first
// move in each wave, how many returns end a wave, what the wave end and its bonus wait do, and how
// the waves grow harder, past the last wave whose slots fit the 20-slot table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "support/play_table.h"
#include "support/watched_game.h"

namespace frondel {
namespace {

using testing::WatchedGame;

// One long autoplayed game is recorded wave by wave, and the tests then compare the records with
// the rules. The poll callback notes the state at a wave's first tick and the first ticks at which
// something changes; the event callback notes the returns and the wave's end. Both write to the
// record of the wave being played. A 0 in a tick or poll field means that the event has not been
// seen yet, so only the first one is kept.
struct WaveRecord {
    float slotCount = 0;
    float releaseDivisor = 0;
    float returnsNeeded = 0;
    int background = -1;
    float scoreAtStart = 0;
    float catcherXAtStart = 0;
    bool scoreShownAtStart = false;
    int firstBomberStepTick = 0;
    int firstPassTick = 0;
    int returnsUntilDone = 0;  // returns up to the one that left returnsLeft at 0
    std::int64_t lastReturnPolls = 0;
    std::int64_t waveEndPolls = 0;
    bool pollAfterLastReturnWasATick = false;
    float scoreAtEnd = 0;
    bool bonusWaitShowsOldScore = true;
    float catcherXAtEnd = 0;
};

// Wave 18 is the first with 20 slots, so 24 waves include six that would need more if the number
// were not capped.
constexpr int wavesPlayed = 24;

class LongGame : public ::testing::Test {
  protected:
    // The game is played once for the whole suite. The callbacks capture locals by reference,
    // which holds because play() returns before this function does.
    static void SetUpTestSuite() {
        WatchedGame game(1000, 790'000);
        // "i" and "o" end the first two bonus waits: neither may quit or move the catchers.
        game.bonusKeys = {'i', 'o', 'p'};
        std::uint32_t randomAtTickOne = 0;
        float bomberRunAtTickOne = 0;
        game.onPoll = [&](std::int64_t /*poll*/, const Screen& screen) {
            const GameState& state = game.run.game;
            if (game.phase() == WatchedGame::Phase::bonus) {
                WaveRecord& wave = waves[game.wave()];
                // Once false, this stays false, so a single poll of the wait with another score on
                // the screen is enough to fail the test.
                wave.bonusWaitShowsOldScore =
                    wave.bonusWaitShowsOldScore && testing::showsScore(screen, wave.scoreAtEnd);
                return;
            }
            if (game.phase() != WatchedGame::Phase::ticks) {
                return;
            }
            WaveRecord& wave = waves[game.wave()];
            // These values are also the base for the comparisons below, so they must be taken anew
            // at tick 1 of every wave.
            if (game.tick() == 1) {
                wave.slotCount = state.slotCount;
                wave.releaseDivisor = state.releaseDivisor;
                wave.returnsNeeded = state.returnsLeft;
                wave.background = screen.palette[0];
                wave.scoreAtStart = state.score;
                wave.catcherXAtStart = state.catcherX;
                wave.scoreShownAtStart = testing::showsScore(screen, state.score);
                randomAtTickOne = game.run.display.randomState();
                bomberRunAtTickOne = state.bomberRun;
            }
            // A bomb pass draws random numbers for its release tests, so the first change of the
            // generator's state marks the first pass.
            if (wave.firstPassTick == 0 && game.run.display.randomState() != randomAtTickOne) {
                wave.firstPassTick = game.tick();
            }
            // A step of the bomber changes bomberRun, so the first difference from tick 1 gives
            // the tick of the first step.
            if (wave.firstBomberStepTick == 0 && state.bomberRun != bomberRunAtTickOne) {
                wave.firstBomberStepTick = game.tick();
            }
            // The return is reported before its own tick polls. If the next poll still falls in
            // the ticks phase, that tick was finished and not cut off.
            if (wave.lastReturnPolls != 0 &&
                game.run.display.pollCount() == wave.lastReturnPolls + 1) {
                wave.pollAfterLastReturnWasATick = true;
            }
        };
        game.onGameEvent = [&](const GameEvent& event) {
            const GameState& state = game.run.game;
            WaveRecord& wave = waves[game.wave()];
            // Counting stops at the return that brings returnsLeft to 0, so a further return in
            // the same tick does not raise the number.
            if (event.kind == GameEvent::Kind::bombReturn && wave.lastReturnPolls == 0) {
                ++wave.returnsUntilDone;
                if (state.returnsLeft == 0) {
                    wave.lastReturnPolls = game.run.display.pollCount();
                }
            }
            if (event.kind == GameEvent::Kind::waveEnd) {
                wave.waveEndPolls = game.run.display.pollCount();
                wave.scoreAtEnd = state.score;
                wave.catcherXAtEnd = state.catcherX;
            }
        };
        end = game.play();
        lastWave = game.wave();
    }

    // Wave 1 has 3 slots, wave 17 has 19, and from wave 18 on there are 20.
    static int expectedSlots(int wave) { return std::min(wave + 2, 20); }

    static inline std::map<int, WaveRecord> waves;
    static inline ProgramEnd end;
    static inline int lastWave = 0;
};

TEST_F(LongGame, PlaysOnPastTheWavesWhoseSlotsFitTheTable) {
    EXPECT_EQ(end.reason, EndReason::limit);
    ASSERT_GE(lastWave, wavesPlayed);
}

TEST_F(LongGame, BomberFirstStepsOnTick81OfEveryWave) {
    for (int n = 1; n <= wavesPlayed; ++n) {
        EXPECT_EQ(waves[n].firstBomberStepTick, 81) << "wave " << n;
    }
}

// The pass comes when the count exceeds 85 - 3 * slots. Wave 1 with 3 slots has the limit 76 and
// passes on tick 77; at 20 slots the limit is 25 and the tick 26.
TEST_F(LongGame, FirstBombPassComesEarlierByThreeTicksPerSlot) {
    EXPECT_EQ(waves[1].firstPassTick, 77);
    EXPECT_EQ(waves[2].firstPassTick, 74);
    for (int n = 1; n <= wavesPlayed; ++n) {
        EXPECT_EQ(waves[n].firstPassTick, 86 - 3 * expectedSlots(n)) << "wave " << n;
    }
    EXPECT_EQ(waves[18].firstPassTick, 26);
    EXPECT_EQ(waves[wavesPlayed].firstPassTick, 26);
}

TEST_F(LongGame, FirstWaveNeedsFiveReturnsAndEveryLaterOneEight) {
    for (int n = 1; n <= wavesPlayed; ++n) {
        const float needed = n == 1 ? 5 : 8;
        EXPECT_EQ(waves[n].returnsNeeded, needed) << "wave " << n;
        // The game stops at its limit, possibly in the middle of the last wave, so that wave's
        // returns are not checked.
        if (n < lastWave) {
            EXPECT_EQ(waves[n].returnsUntilDone, needed) << "wave " << n;
        }
    }
}

TEST_F(LongGame, WaveEndsOnlyAfterTheTickOfItsLastReturnHasPolled) {
    for (int n = 1; n < lastWave; ++n) {
        const WaveRecord& wave = waves[n];
        EXPECT_TRUE(wave.pollAfterLastReturnWasATick) << "wave " << n;
        EXPECT_EQ(wave.waveEndPolls, wave.lastReturnPolls + 1) << "wave " << n;
    }
}

TEST_F(LongGame, WavesGrowHarderButNeverUseMoreThanTwentySlots) {
    for (int n = 1; n <= wavesPlayed; ++n) {
        const WaveRecord& wave = waves[n];
        EXPECT_EQ(wave.slotCount, expectedSlots(n)) << "wave " << n;
        // The divisor falls by 2 a wave, from 180 in wave 1 to 134 in wave 24.
        EXPECT_EQ(wave.releaseDivisor, 180 - 2 * (n - 1)) << "wave " << n;
        EXPECT_EQ(wave.background, 2 + n) << "wave " << n;
    }
}

TEST_F(LongGame, BonusWaitKeyIsNeverHandledAndTheBonusShowsFromTheNextSetUp) {
    for (int n = 1; n < wavesPlayed; ++n) {
        const WaveRecord& ended = waves[n];
        const WaveRecord& next = waves[n + 1];
        EXPECT_TRUE(ended.bonusWaitShowsOldScore) << "wave " << n;
        // The 300 points are missing from the score throughout the wait and are there at the next
        // wave's first tick.
        EXPECT_EQ(next.scoreAtStart, ended.scoreAtEnd + 300) << "wave " << n;
        EXPECT_TRUE(next.scoreShownAtStart) << "wave " << n + 1;
        // The catchers stand where the wave left them, so the keys that ended the waits did not
        // move them.
        EXPECT_EQ(next.catcherXAtStart, ended.catcherXAtEnd) << "wave " << n;
    }
}

}  // namespace
}  // namespace frondel
