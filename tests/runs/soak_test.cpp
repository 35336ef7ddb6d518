// A long game played headless by the autoplayer, past wave 25, held at every tick to the rules
// every game keeps (checks/play_watch.h): no error stop, the whole picture intact, returnsLeft
// never below 0, every slot in play in state 1 to 3, and slotCount at 20 from wave 18 on.
#include <gtest/gtest.h>

#include "checks/play_watch.h"
#include "runs/autoplayer.h"
#include "runs/headless_run.h"

namespace frondel {
namespace {

constexpr int lastWave = 26;
// Far more polls than 26 waves take; the game stops at wave 26 long before.
constexpr std::int64_t pollLimit = 3'000'000;

// Ends the run at the first tick of `wave`.
class StopAtWave final : public RunObserver {
  public:
    StopAtWave(const GameState& game, int wave) : game_(game), wave_(wave) {}
    void beforePoll(std::int64_t /*poll*/, const Screen& /*screen*/) override {
        if (waveNumber(game_) >= wave_ && game_.returnsLeft > 0) {
            throw ProgramEnd{EndReason::limit};
        }
    }

  private:
    const GameState& game_;
    int wave_;
};

TEST(Soak, AutoplayerPlaysPastWave25KeepingEveryRuleAtEveryTick) {
    HeadlessRun run(Replay{.clock_ticks = 777'777, .items = {}, .closedAt_ns = {}, .ending = {}},
                    pollLimit);
    Autoplayer player(run.game, run.record);
    PlayWatch watch(run.game, run.record);
    StopAtWave stop(run.game, lastWave);
    ObserverList observers{&player, &watch, &stop};
    run.display.setObserver(&observers);

    const ProgramEnd end = run.run();
    watch.finish(end);

    EXPECT_EQ(watch.problem(), std::nullopt);
    EXPECT_EQ(end.reason, EndReason::limit);
    EXPECT_EQ(watch.furthestWave(), lastWave);
    EXPECT_GT(watch.ticksChecked(), 100'000);
}

}  // namespace
}  // namespace frondel
