// What the window and the page say while a replay is watched.
#include "hosts/live/viewer_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace frondel {
namespace {

// Checks the wording of a replay's position and of its progress while seeking or reading. The
// constant is 64 bits wide, so products such as 700'000 * second_ns do not overflow.
constexpr std::int64_t second_ns = 1'000'000'000;

TEST(ViewerText, ASeekSaysWhereItLandedOfHowLongInTheGamesTime) {
    struct Case {
        std::int64_t at_ns;
        std::int64_t end_ns;
        const char* said;
    };
    // Hours appear once there are any and never turn into days: 700,000 s is 194 h, 26 min and 40
    // s.
    for (const Case& c : {
             Case{42 * second_ns, 190 * second_ns, "0:42 / 3:10"},
             Case{0, 59 * second_ns + 999'999'999, "0:00 / 0:59"},  // whole seconds, not rounded
             Case{605 * second_ns, 3599 * second_ns, "10:05 / 59:59"},
             Case{3723 * second_ns, 700'000 * second_ns, "1:02:03 / 194:26:40"},
         }) {
        EXPECT_EQ(live::seekReadout(c.at_ns, c.end_ns), c.said);
    }
}

TEST(ViewerText, ProgressIsInWholePercentAndNeverDoneBeforeTheEnd) {
    // 0.424 is cut to 42, a fraction below 0 is held at 0, and a full 1.0 is held at 99.
    EXPECT_EQ(live::seekingText(0.424), "Seeking 42%");
    EXPECT_EQ(live::seekingText(-0.5), "Seeking 0%");
    EXPECT_EQ(live::readingText(1.0), "Reading the replay 99%");
}

}  // namespace
}  // namespace frondel
