// Bombs released and falling: the release, the fall in single precision, the side walls, the
// ground and the catcher strike.
#include <gtest/gtest.h>

#include <vector>

#include "core/wave_loop.h"
#include "play/bombs.h"
#include "play/catchers.h"
#include "support/play_table.h"

namespace frondel {
namespace {

using testing::PlayTable;

// One falling bomb in slot 1, drawn where the game keeps it.
struct FallTable : PlayTable {
    // The slot and the screen must agree before the first update: frame 1 goes with bombSpriteA,
    // put here at the same x and y, so that the update's exclusive-or drawing takes this picture
    // away instead of leaving it behind. currentSlot is set because updateFallingBomb is given no
    // slot number.
    FallTable(float x, float y, float vx, float catcherX = 1) {
        game.catcherX = catcherX;
        game.slotCount = 1;
        game.currentSlot = 1;
        BombSlot& bomb = slot();
        bomb = {.frame = 1,
                .airTime = 0,
                .state = BombState::Falling,
                .vy = 0.25f,
                .vx = vx,
                .y = y,
                .x = x};
        display.putBlock(x, y, game.bombSpriteA);
    }

    BombSlot& slot() { return game.bombs[1]; }

    // Updates until the bomb explodes; returns the number of the exploding update.
    int fallUntilTheGround() {
        // An explosion ends the run from inside the update, and endOf turns that into a value to
        // test. The bound stops a bomb that does not land from looping forever.
        for (int update = 1; update < 1000; ++update) {
            if (testing::endOf([&] { updateFallingBomb(display, game); })) {
                return update;
            }
        }
        // No update has the number 0, so a test that expects a landing fails on it.
        return 0;
    }
};

// Far from both catchers' windows (catcherX 1: x up to 33 and from 97 to 133).
constexpr float clearX = 250;

// The bomb sinks 0.8 an update, so the band begins at 42 + 110 × 0.8 = 130. The 135th step comes
// nominally to 42 + 108 = 150, a height that does not explode when met exactly (see the next
// test), so the count depends on how the single-precision sum rounds.
TEST(Falling, ReleasedAt42ItIsInTheBandOnUpdates110To119AndExplodesOnThe135th) {
    FallTable table(clearX, 42, 0);
    std::vector<int> inBand;
    // Declared outside the lambda because the explosion leaves the loop midway; the value it then
    // holds is the number of the exploding update.
    int update = 0;
    const auto end = testing::endOf([&] {
        for (update = 1; update < 1000; ++update) {
            updateFallingBomb(table.display, table.game);
            // A copy, so that moving its catcher under the bomb cannot strike the real one and cut
            // the fall short.
            GameState probe = table.game;
            probe.catcherX = table.slot().x;  // a catcher right under the bomb
            if (catcherHit(probe)) {
                inBand.push_back(update);
            }
        }
    });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->reason, EndReason::explosion);
    EXPECT_EQ(update, 135);
    ASSERT_FALSE(inBand.empty());
    EXPECT_EQ(inBand.front(), 110);
    EXPECT_EQ(inBand.back(), 119);
    // An update adds at most one entry, so ten entries from 110 to 119 leave no gap in the band.
    EXPECT_EQ(inBand.size(), 10u);
    EXPECT_EQ(table.slot().airTime, 134) << "the exploding update is not counted";
}

TEST(Falling, YExactly150IsDrawnAndTheNextUpdateExplodes) {
    FallTable table(clearX, 149.2f, 0);
    updateFallingBomb(table.display, table.game);
    ASSERT_EQ(table.slot().y, 150.0f);
    EXPECT_EQ(table.slot().state, BombState::Falling);
    Screen expected{};
    testing::xorBlock(expected, table.game.bombSpriteB, clearX, 150);
    EXPECT_EQ(table.display.screen().pixels, expected.pixels);
    EXPECT_EQ(table.fallUntilTheGround(), 1);
}

struct WallCase {
    float x;
    float vx;
    float xAfter;
    float vxAfter;
};

TEST(Falling, SideWallsHoldXBetween1And300AndTurnTheBomb) {
    // A wall acts on a bomb that would pass it: 1.6 - 0.7 = 0.9 is put back to 1 and turned, while
    // 1.5 - 0.5 = 1 keeps its course. A falling bomb moves sideways by the whole of vx, without
    // the factor 1.1 of a rebound.
    const WallCase cases[] = {
        {1.6f, -0.7f, 1, 0.7f},    {299.7f, 0.7f, 300, -0.7f}, {1.5f, -0.5f, 1, -0.5f},
        {299.5f, 0.5f, 300, 0.5f}, {150, 1.1f, 151.1f, 1.1f},
    };
    for (const WallCase& c : cases) {
        FallTable table(c.x, 60, c.vx);
        updateFallingBomb(table.display, table.game);
        EXPECT_FLOAT_EQ(table.slot().x, c.xAfter) << "from " << c.x;
        EXPECT_EQ(table.slot().vx, c.vxAfter) << "from " << c.x;
        Screen expected{};
        testing::xorBlock(expected, table.game.bombSpriteB, table.slot().x, table.slot().y);
        EXPECT_EQ(table.display.screen().pixels, expected.pixels) << "from " << c.x;
    }
}

TEST(Falling, ExplosionIsCentredWhereTheMoveEndsBeforeTheWall) {
    // One update brings y to 150.3, past the ground, and x to 1.2 - 0.7 = 0.5, past the wall. The
    // ground is tested first, so x is neither put back to 1 nor turned.
    FallTable table(1.2f, 149.5f, -0.7f);
    EXPECT_EQ(table.fallUntilTheGround(), 1);
    EXPECT_NEAR(table.slot().x, 0.5, 1e-6);
    EXPECT_EQ(table.slot().vx, -0.7f) << "the wall is never reached";
}

TEST(Falling, StruckBombKeepsItsCourseAndReboundsFromTheNextPass) {
    FallTable table(110, 129.5f, 0.5f, 100);
    // A count other than 0 shows that the strike carries the air time on, 7 to 8, and does not
    // restart it.
    table.slot().airTime = 7;
    updateFallingBomb(table.display, table.game);
    const BombSlot& bomb = table.slot();
    EXPECT_EQ(bomb.state, BombState::Rebounding);
    EXPECT_EQ(bomb.vy, -1);
    EXPECT_EQ(bomb.vx, 0.5f);
    EXPECT_EQ(bomb.x, 110.5f);
    EXPECT_EQ(bomb.y, 130.3f);
    EXPECT_EQ(bomb.frame, 2);
    EXPECT_EQ(bomb.airTime, 8);
}

// An Idle-only pass with releaseDivisor 0: every draw passes the release test.
struct ReleaseTable : PlayTable {
    ReleaseTable() {
        display.seedRandom(1234);
        game.slotCount = 3;
        game.releaseDivisor = 0;
        game.bomberX = 150;
        for (int slot = 1; slot <= 3; ++slot) {
            game.bombs[slot].state = BombState::Idle;
        }
    }
};

// From the seed 1234 the pass draws 0.87505 (slot 1's test), 0.08241 (its direction: left),
// 0.49510 (its speed: 0.6 × 0.49510 + 0.5, stored as the single-precision 0.79706043), then slot
// 2's and slot 3's tests; five draws leave the state 11CD6B0Dh.
TEST(Falling, OnlyTheLowestPassingIdleSlotIsReleasedYetEverySlotDraws) {
    ReleaseTable table;
    updateBombs(table.display, table.game);

    // Five draws are three release tests plus the direction and speed of slot 1. If slots 2 and 3
    // stopped drawing after the release, the state would differ and so would all later random
    // numbers.
    EXPECT_EQ(table.display.randomState(), 0x11CD6B0Du);
    const BombSlot& released = table.game.bombs[1];
    EXPECT_EQ(released.state, BombState::Falling);
    EXPECT_EQ(table.game.bombs[2].state, BombState::Idle);
    EXPECT_EQ(table.game.bombs[3].state, BombState::Idle);
    EXPECT_EQ(released.x, 150);
    EXPECT_EQ(released.y, 42);
    EXPECT_EQ(released.frame, 1);
    EXPECT_EQ(released.airTime, 0);
    EXPECT_EQ(released.vx, -0.79706043f);
    EXPECT_EQ(table.game.releasedThisPass, 1);
}

TEST(Falling, ReleaseShowsTheFirstPictureAndTheFirstFallTheSecond) {
    ReleaseTable table;
    // With a second slot, the next pass would release another bomb and draw it too.
    table.game.slotCount = 1;
    updateBombs(table.display, table.game);
    Screen expected{};
    testing::xorBlock(expected, table.game.bombSpriteA, 150, 42);
    EXPECT_EQ(table.display.screen().pixels, expected.pixels);

    updateBombs(table.display, table.game);
    const BombSlot& bomb = table.game.bombs[1];
    // A fresh screen is needed because xorBlock adds to what is there: the first picture would
    // stay in the expectation.
    expected = Screen{};
    testing::xorBlock(expected, table.game.bombSpriteB, bomb.x, bomb.y);
    EXPECT_EQ(table.display.screen().pixels, expected.pixels);
    EXPECT_EQ(bomb.airTime, 1);
}

}  // namespace
}  // namespace frondel
