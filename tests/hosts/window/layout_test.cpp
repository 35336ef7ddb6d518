// Where the picture stands in the window, and how large the first window is.
#include "hosts/window/layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "hosts/live/host_options.h"

namespace frondel {
namespace {

// The picture takes the largest box of its shape that fits and is centred. In 1920 x 1080 at 4:3
// the height limits it: 1080 gives a width of 1440, and half of the remaining 480 is the left
// edge, 240.
TEST(WindowLayout, PictureIsLetterboxedAtItsShape) {
    using Aspect = HostOptions::Aspect;
    struct Case {
        window::Size output;
        Aspect aspect;
        window::Box box;
        window::Size preScaled;
    };
    // The pre-scaled size is a whole multiple of 320 x 200, found separately for each direction:
    // 1440 holds 320 four times and 1080 holds 200 five times, so 1280 x 1000. It never falls
    // below one, as the 133 x 100 box shows.
    const std::vector<Case> cases = {
        {{960, 720}, Aspect::fourThree, {0, 0, 960, 720}, {960, 600}},
        {{1920, 1080}, Aspect::fourThree, {240, 0, 1440, 1080}, {1280, 1000}},
        {{1000, 600}, Aspect::fourThree, {100, 0, 800, 600}, {640, 600}},
        {{960, 1000}, Aspect::fourThree, {0, 140, 960, 720}, {960, 600}},
        {{960, 720}, Aspect::square, {0, 60, 960, 600}, {960, 600}},
        {{200, 100}, Aspect::fourThree, {33, 0, 133, 100}, {320, 200}},
    };
    for (const Case& c : cases) {
        const window::Box box = window::pictureBox(c.output, c.aspect);
        EXPECT_EQ(box, c.box) << c.output.width << " x " << c.output.height;
        EXPECT_EQ(window::preScaledSize(box), c.preScaled) << c.output.width;
    }
}

TEST(WindowLayout, FirstWindowFitsTheDesktop) {
    using Aspect = HostOptions::Aspect;
    struct Case {
        int scale;
        window::Size usable;
        Aspect aspect;
        window::FirstWindow first;
    };
    // A scale of 0 means choose. Three quarters of 1920 x 1050 is 1440 x 787, which holds 240 rows
    // three times: 960 x 720. The last flag is true when an asked scale was reduced: 5 needs 1200
    // rows of 1050, so it becomes 4. A desktop of 0 x 0 sets no limit, and the scale never drops
    // below 1.
    const std::vector<Case> cases = {
        // Chosen: the largest multiple within three quarters of the desktop.
        {0, {3840, 2112}, Aspect::fourThree, {6, {1920, 1440}, false}},
        {0, {1920, 1050}, Aspect::fourThree, {3, {960, 720}, false}},
        {0, {1280, 1024}, Aspect::fourThree, {3, {960, 720}, false}},
        {0, {1366, 740}, Aspect::fourThree, {2, {640, 480}, false}},
        {0, {1920, 1050}, Aspect::square, {3, {960, 600}, false}},
        {0, {400, 250}, Aspect::fourThree, {1, {320, 240}, false}},
        {0, {0, 0}, Aspect::fourThree, {3, {960, 720}, false}},
        // Asked for: as asked, up to what the whole desktop holds below its title bar.
        {4, {1920, 1050}, Aspect::fourThree, {4, {1280, 960}, false}},
        {5, {1920, 1050}, Aspect::fourThree, {4, {1280, 960}, true}},
        {5, {1366, 740}, Aspect::fourThree, {2, {640, 480}, true}},
        {2, {300, 200}, Aspect::fourThree, {1, {320, 240}, true}},
        {5, {0, 0}, Aspect::fourThree, {5, {1600, 1200}, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window::firstWindow(c.scale, c.usable, c.aspect), c.first)
            << c.scale << " on " << c.usable.width << " x " << c.usable.height;
    }
}

}  // namespace
}  // namespace frondel
