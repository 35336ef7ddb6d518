// The one check that catches any erase/draw mismatch: at every tick of a long steered game,
// putting the bomber, both catchers and every live bomb once more by exclusive-or must leave
// exactly the fixed picture: the bands and the line, the score line and the return marks.
#include <gtest/gtest.h>

#include <map>

#include "play/playfield.h"
#include "support/catcher_pilot.h"
#include "support/play_table.h"

namespace frondel {
namespace {

using testing::PilotedGame;

// Text row 1 as the score line prints `score`, cached since the score changes rarely.
const Screen& scoreLine(float score) {
    static std::map<float, Screen> printed;
    auto found = printed.find(score);
    if (found == printed.end()) {
        testing::GraphicsMachine machine;
        machine.display.setColours(1);
        machine.display.printNumber(score);
        found = printed.emplace(score, machine.display.screen()).first;
    }
    return found->second;
}

// The fixed picture of wave `wave` with `returnsLeft` returns still needed.
Screen fixedPicture(int wave, float returnsLeft, float score) {
    Screen picture{};
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            picture.pixels[y * screenWidth + x] =
                y < 8 ? scoreLine(score).at(x, y) : testing::playfieldColour(y);
        }
    }
    const int marks = wave == 1 ? 5 : 8;
    for (int j = 1; j <= marks; ++j) {
        picture.pixels[Screen::index(returnMarkX(j), 3)] = j <= whole(returnsLeft) ? 5 : 3;
        picture.pixels[Screen::index(returnMarkX(j), 4)] = 5;
    }
    return picture;
}

// The screen with every figure put once more.
Screen withoutFigures(const Screen& screen, const GameState& game) {
    Screen bare = screen;
    testing::xorBlock(bare, game.bomberSprite, game.bomberX, 21);
    testing::xorBlock(bare, game.catcherSprite, game.catcherX, 140);
    testing::xorBlock(bare, game.catcherSprite, game.catcherX + 100, 140);
    for (int slot = 1; slot <= whole(game.slotCount); ++slot) {
        const BombSlot& bomb = game.bombs[slot];
        if (bomb.state == BombState::Falling || bomb.state == BombState::Rebounding) {
            testing::xorBlock(bare, bombSprite(game, bomb), bomb.x, bomb.y);
        }
    }
    return bare;
}

TEST(WholePicture, FiguresAreTheOnlyChangeToTheFixedPictureAtEveryTick) {
    PilotedGame game(300000, 500'000);
    int checks = 0;
    int mismatches = 0;
    std::int64_t firstMismatch = 0;
    std::uint64_t checkedChanges = 0;
    game.onPoll = [&](std::int64_t poll, const Screen& screen) {
        // An unchanged screen with unmoved figures gives the same answer as last time.
        if (game.phase() != PilotedGame::Phase::ticks || screen.changes == checkedChanges) {
            return;
        }
        checkedChanges = screen.changes;
        const GameState& state = game.run.game;
        ++checks;
        const Screen expected = fixedPicture(game.wave(), state.returnsLeft, state.score);
        if (withoutFigures(screen, state).pixels != expected.pixels) {
            ++mismatches;
            if (firstMismatch == 0) {
                firstMismatch = poll;
                ADD_FAILURE() << "poll " << poll << ", wave " << game.wave() << ": "
                              << testing::differingPixels(withoutFigures(screen, state), expected)
                              << " pixels differ";
            }
        }
    };
    const ProgramEnd end = game.play();
    EXPECT_EQ(end.reason, EndReason::limit);
    EXPECT_GE(game.wave(), 5);
    EXPECT_GT(checks, 5000);
    EXPECT_EQ(mismatches, 0) << "first at poll " << firstMismatch;
}

}  // namespace
}  // namespace frondel
