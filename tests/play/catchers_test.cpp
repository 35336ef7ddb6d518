// The catchers: the three keys, the limits 1 and 184, and the strike windows of catcherHit.
#include "play/catchers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/play_table.h"

namespace frondel {
namespace {

using testing::PlayTable;

// The two catchers as the start of play puts them.
struct CatcherTable : PlayTable {
    // Only the left catcher's x is stored; the right one stands 100 pixels further on. Both are
    // drawn at the stored x because handleKey erases them there before it moves them.
    explicit CatcherTable(float x) {
        game.catcherX = x;
        display.putBlock(x, 140, game.catcherSprite);
        display.putBlock(x + 100, 140, game.catcherSprite);
    }

    // Goes through lastKey, where handleKey looks for the key. With the quit key handleKey does
    // not come back, so nothing is returned.
    float press(const std::string& key) {
        game.lastKey = key;
        handleKey(display, game);
        return game.catcherX;
    }

    // Built on a blank screen from the current catcherX, so remains of a catcher left at an old
    // place show up as differing pixels.
    Screen expectedPicture() const {
        Screen expected{};
        testing::xorBlock(expected, game.catcherSprite, game.catcherX, 140);
        testing::xorBlock(expected, game.catcherSprite, game.catcherX + 100, 140);
        return expected;
    }
};

// positions[i] is catcherX after keys[i], so both lists need the same length.
struct KeyHistory {
    float start;
    std::vector<std::string> keys;
    std::vector<float> positions;
};

TEST(Catchers, PositionsFollowTheKeyHistoryAndStopAtTheLimits) {
    // A key moves the catchers 16 pixels, and a move past a limit ends on it: 16 - 16 = 0 becomes
    // 1, and 177 + 16 = 193 becomes 184. Later steps count from the limit, so "o" then gives 168.
    const KeyHistory histories[] = {
        {16, {"o", "o"}, {1, 1}},
        {176, {"p", "p"}, {184, 184}},
        {16,
         {"o", "p", "p", "p", "p", "p", "p", "p", "p", "p", "p", "p", "p", "o"},
         {1, 17, 33, 49, 65, 81, 97, 113, 129, 145, 161, 177, 184, 168}},
        {1, {"x"}, {1}},
        {184, {"x"}, {184}},
    };
    for (const KeyHistory& history : histories) {
        CatcherTable table(history.start);
        for (std::size_t i = 0; i < history.keys.size(); ++i) {
            EXPECT_EQ(table.press(history.keys[i]), history.positions[i])
                << "from " << history.start << ", key " << i + 1;
        }
        EXPECT_EQ(table.display.screen().pixels, table.expectedPicture().pixels)
            << "from " << history.start;
    }
}

TEST(Catchers, AnyOtherKeyErasesAndRedrawsThemInPlace) {
    // The whole string has to match: capitals and "oo" are other keys. The braces around '\0' and
    // 75 make a string of two characters that keeps its leading null.
    const std::string others[] = {"O", "P", "I", "7", " ", std::string{'\0', 75}, "oo"};
    for (const std::string& key : others) {
        CatcherTable table(100);
        const std::uint64_t changesBefore = table.display.screen().changes;
        EXPECT_EQ(table.press(key), 100) << "key code " << int{key[0]};
        // The picture ends as it began, so only the count of changes shows that the catchers were
        // redrawn.
        EXPECT_EQ(table.display.screen().changes, changesBefore + 4) << "two erases, two draws";
        EXPECT_EQ(table.display.screen().pixels, table.expectedPicture().pixels);
    }
}

TEST(Catchers, QuitKeyEndsAtOnceWithoutErasing) {
    CatcherTable table(100);
    const Screen before = table.display.screen();
    const auto end = testing::endOf([&] { table.press("i"); });
    // Stops the test here if play did not end, since end is dereferenced next.
    ASSERT_TRUE(end);
    EXPECT_EQ(end->reason, EndReason::quit);
    EXPECT_EQ(table.display.screen().pixels, before.pixels);
}

struct StrikeCase {
    float x;
    float y;
    bool struck;
};

TEST(Catchers, StrikeWindowsAreStrictExceptTheTopOfTheBand) {
    // With catcherX at 100 a bomb strikes for 96 < x < 132 or 196 < x < 232, and 130 <= y < 138 in
    // both. At x 160 it falls between the two catchers.
    const StrikeCase cases[] = {
        {96, 134, false},     {96.01f, 134, true},  {131.99f, 134, true},  {132, 134, false},
        {196, 134, false},    {196.01f, 134, true}, {231.99f, 134, true},  {232, 134, false},
        {160, 134, false},    {100, 130, true},     {100, 129.99f, false}, {100, 138, false},
        {100, 137.99f, true}, {210, 130, true},     {210, 138, false},
    };
    PlayTable table;
    table.game.catcherX = 100;
    table.game.currentSlot = 2;
    for (const StrikeCase& c : cases) {
        // A reference into the game's own slots, so the position written here is the one
        // catcherHit tests.
        BombSlot& bomb = currentBomb(table.game);
        bomb.x = c.x;
        bomb.y = c.y;
        EXPECT_EQ(catcherHit(table.game), c.struck) << "x " << c.x << ", y " << c.y;
    }
}

// x + 4 > catcherX must be decided on the sum as computed: rounding it to a float first would
// make 12.0000005 + 4 equal 16 and miss the strike.
TEST(Catchers, WindowSumsAreComparedUnrounded) {
    PlayTable table;
    table.game.catcherX = 16;
    table.game.currentSlot = 1;
    BombSlot& bomb = currentBomb(table.game);
    // The next float above 12 is 2^-20 higher. Adding 4 gives 16 + 2^-20, halfway between the
    // floats 16 and 16 + 2^-19, and the tie rounds to 16.
    bomb.x = std::nextafter(12.0f, 13.0f);
    bomb.y = 134;
    // Makes sure the chosen x really is lost in rounding; otherwise the strike below would prove
    // nothing.
    ASSERT_EQ(static_cast<float>(bomb.x + 4.0f), 16.0f);
    EXPECT_TRUE(catcherHit(table.game));
}

}  // namespace
}  // namespace frondel
