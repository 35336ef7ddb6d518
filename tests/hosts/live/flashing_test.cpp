// The reduced flashing's rule: which picture a live host presents, for a sequence of pictures
// and the real times they are asked for.
#include "hosts/live/flashing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace frondel {
namespace {

using Clock = live::FlashGuard::Clock;
using std::chrono::milliseconds;

// A black picture whose first `count` pixels are colour 1 (blue).
Screen painted(std::size_t count) {
    Screen screen;
    screen.palette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                      0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    for (std::size_t i = 0; i < count; ++i) {
        screen.pixels[i] = 1;
    }
    return screen;
}

Screen withBackground(std::uint8_t value) {
    Screen screen = painted(0);
    screen.palette[0] = value;
    return screen;
}

// The pictures of the cases, by name. A third of the 64000 pixels is 21333.3.
const std::map<std::string, Screen>& pictures() {
    static const std::map<std::string, Screen> all = {
        {"black", painted(0)},
        {"blue", painted(64000)},
        {"few", painted(100)},
        {"third", painted(21333)},
        {"overThird", painted(21334)},
        {"twoThirds", painted(42666)},
        {"redBackground", withBackground(0x04)},
        // 08h shows as black in the 16-colour modes: a new palette value, the same picture.
        {"blackAgain", withBackground(0x08)},
    };
    return all;
}

struct Step {
    const char* asked;
    int at_ms;
    const char* presented;
    std::optional<int> heldUntil_ms;  // when to ask again, while held
};

struct Case {
    const char* name;
    live::Flashing flashing;
    std::vector<Step> steps;
};

class LiveFlashing : public testing::TestWithParam<Case> {};

TEST_P(LiveFlashing, PresentsAtMostThreeBigChangesASecond) {
    live::FlashGuard guard(GetParam().flashing);
    const Clock::time_point start{};
    for (const Step& step : GetParam().steps) {
        const Screen& shown =
            guard.present(pictures().at(step.asked), start + milliseconds{step.at_ms});
        const Screen& expected = pictures().at(step.presented);
        EXPECT_TRUE(shown.pixels == expected.pixels && shown.palette == expected.palette)
            << step.asked << " asked at " << step.at_ms << " ms should present " << step.presented;
        const std::optional<Clock::time_point> held = guard.heldUntil();
        EXPECT_EQ(held.has_value(), step.heldUntil_ms.has_value()) << "at " << step.at_ms;
        if (held && step.heldUntil_ms) {
            EXPECT_EQ(*held, start + milliseconds{*step.heldUntil_ms}) << "at " << step.at_ms;
        }
    }
}

using live::Flashing;

INSTANTIATE_TEST_SUITE_P(
    Cases, LiveFlashing,
    testing::Values(
        Case{"FullShowsEveryFlash",
             Flashing::full,
             {{"black", 0, "black", {}},
              {"blue", 17, "blue", {}},
              {"black", 34, "black", {}},
              {"redBackground", 51, "redBackground", {}}}},
        Case{"AFlashIsHeldBackAThirdOfASecond",
             Flashing::reduced,
             {{"black", 0, "black", {}},
              {"blue", 17, "black", 333},
              {"black", 34, "black", {}},
              {"blue", 332, "black", 333},
              {"blue", 333, "black", 367},
              {"blue", 367, "blue", {}},
              {"black", 400, "blue", 700},
              {"black", 700, "black", {}}}},
        Case{"SmallChangesPassAtOnce",
             Flashing::reduced,
             {{"black", 0, "black", {}}, {"few", 1, "few", {}}, {"black", 2, "black", {}}}},
        Case{"AThirdOfThePixelsIsNoBigChangeOneMoreIs",
             Flashing::reduced,
             {{"black", 0, "black", {}},
              {"third", 10, "third", {}},
              {"black", 20, "black", {}},
              {"overThird", 30, "black", 333}}},
        Case{"APaletteChangeRecoloursEveryPixel",
             Flashing::reduced,
             {{"black", 0, "black", {}},
              {"redBackground", 10, "black", 333},
              {"blackAgain", 20, "blackAgain", {}}}},
        // Two thirds is a third from the third before it, but two thirds from the black
        // presented before that: it waits until the black is a third of a second old.
        Case{"StepsAddingUpToABigChangeWaitForTheOldestPicture",
             Flashing::reduced,
             {{"black", 0, "black", {}},
              {"third", 100, "third", {}},
              {"twoThirds", 200, "third", 333},
              {"twoThirds", 333, "twoThirds", {}}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LiveFlashing, ForgettingLetsTheNextPictureThrough) {
    live::FlashGuard guard(Flashing::reduced);
    const Clock::time_point start{};
    guard.present(pictures().at("black"), start);
    guard.forget();
    const Screen& shown = guard.present(pictures().at("blue"), start + milliseconds{1});
    EXPECT_EQ(shown.pixels, pictures().at("blue").pixels);
    EXPECT_FALSE(guard.heldUntil());
}

}  // namespace
}  // namespace frondel
