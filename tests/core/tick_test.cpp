// One tick of a wave: the tick that makes the wave's last return still finishes its pass and its
// keyboard poll.
#include <gtest/gtest.h>

#include "core/wave_loop.h"
#include "support/play_table.h"

namespace frondel {
namespace {

// Builds a game state by hand, runs one tick over it and reads the state back. The first test puts
// a due bomb pass, a bomb about to be returned and a waiting key into the same tick, and checks
// that returnsLeft reaching 0 cuts none of them short. The second brackets the count at which the
// bomber steps.
TEST(Tick, LastReturnOfTheWaveStillLetsThePassAndTheKeyFinish) {
    testing::PlayTable table;
    GameState& game = table.game;
    game.slotCount = 3;
    game.returnsLeft = 1;
    game.releaseDivisor = 0;  // every release test passes
    game.bomberX = 150;
    game.catcherX = 100;
    game.bomberTicks = 0;
    game.bombTicks = 85 - 3 * 3;  // this tick's count is the first above the limit
    // At x 1.5 and moving left by 1, this bomb makes the return that takes returnsLeft from 1 to
    // 0.
    game.bombs[1] = {.frame = 1,
                     .airTime = 30,
                     .state = BombState::Rebounding,
                     .vy = 0,
                     .vx = -1,
                     .y = 100,
                     .x = 1.5f};
    game.bombs[2] = {.frame = 1, .airTime = 0, .state = BombState::Idle};
    game.bombs[3] = {.frame = 1,
                     .airTime = 5,
                     .state = BombState::Falling,
                     .vy = 0,
                     .vx = 0.5f,
                     .y = 60,
                     .x = 40};
    // putBlock combines by exclusive-or, so a put erases a sprite only where it was drawn before.
    // The screen therefore has to match the positions in the state.
    table.display.putBlock(1.5f, 100, game.bombSpriteA);
    table.display.putBlock(40, 60, game.bombSpriteA);
    table.display.putBlock(100, 140, game.catcherSprite);
    table.display.putBlock(200, 140, game.catcherSprite);
    table.record.addKey(1, 'p');

    runTick(table.display, game);

    EXPECT_EQ(game.returnsLeft, 0);
    EXPECT_EQ(game.bombs[1].state, BombState::Idle);
    EXPECT_EQ(game.bombs[2].state, BombState::Falling) << "a later slot is still released";
    EXPECT_EQ(game.bombs[3].y, 60.8F) << "and a later bomb still falls";
    EXPECT_EQ(table.display.pollCount(), 1);
    EXPECT_EQ(game.lastKey, "p");
    EXPECT_EQ(game.catcherX, 116) << "the key of that tick is handled";
    EXPECT_EQ(game.bombTicks, 0);
}

TEST(Tick, BomberStepsWhenItsCountPasses80) {
    struct Case {
        float bomberTicks;
        bool steps;
    };
    // The tick counts first and compares afterwards: 79 becomes 80, which does not pass 80, so the
    // bomber stays. 80 becomes 81, so it moves one pixel to 101 and the count returns to 0.
    for (const Case c : {Case{79, false}, Case{80, true}}) {
        testing::PlayTable table;
        GameState& game = table.game;
        game.slotCount = 3;
        game.bomberX = 100;
        game.bomberDir = 1;
        game.bomberRun = 5;
        game.bomberTicks = c.bomberTicks;
        table.display.putBlock(100, 21, game.bomberSprite);
        runTick(table.display, game);
        EXPECT_EQ(game.bomberX, c.steps ? 101 : 100) << "count " << c.bomberTicks;
        EXPECT_EQ(game.bomberTicks, c.steps ? 0 : c.bomberTicks + 1);
    }
}

}  // namespace
}  // namespace frondel
