// The screen's row marks: a reader that looks again at only the rows marked since it last looked
// (the whole-picture check) must be told of every row whose pixels changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/display_machine.h"

namespace frondel {
namespace {

using testing::GraphicsMachine;

struct Drawing {
    const char* name;
    std::function<void(Display&)> draw;
};

// A picture with something in every row and column, so that clearing and scrolling change rows.
void stripes(Display& display) {
    for (int y = 0; y < screenHeight; ++y) {
        display.drawLine(0, y, screenWidth - 1, y, 1 + y % 15);
    }
}

const Drawing drawings[] = {
    {"a point", [](Display& d) { d.plotPoint(17, 33, 14); }},
    {"a point off the screen", [](Display& d) { d.plotPoint(-5, 33, 14); }},
    {"a row", [](Display& d) { d.drawLine(3, 60, 300, 60, 7); }},
    {"a steep line", [](Display& d) { d.drawLine(10, 190, 30, 5, 7); }},
    {"a line clipped at the top and bottom", [](Display& d) { d.drawLine(-40, -90, 400, 300, 9); }},
    {"a circle on the screen", [](Display& d) { d.drawCircle(160, 100, 60, 4); }},
    {"a circle clipped by every side", [](Display& d) { d.drawCircle(160, 100, 300, 4); }},
    {"a circle above the screen", [](Display& d) { d.drawCircle(100, -20, 30, 4); }},
    {"a block put twice",
     [](Display& d) {
         SpriteBlock block = SpriteBlock::reserve(448);
         d.captureBlock(0, 0, 13, 31, block);
         d.putBlock(200, 120, block);
         d.putBlock(203, 125, block);
     }},
    {"a character",
     [](Display& d) {
         d.moveCursor(7, 12);
         d.printText("W");
     }},
    {"a line that scrolls the text",
     [](Display& d) {
         d.moveCursor(24, 1);
         d.printText("last");
         d.endLine();
     }},
    {"a cleared screen", [](Display& d) { d.clearScreen(); }},
    {"the graphics mode set again", [](Display& d) { d.setScreenMode(7); }},
};

TEST(ScreenRowChanges, MarkEveryRowWhosePixelsADrawingChanged) {
    for (const Drawing& drawing : drawings) {
        GraphicsMachine machine;
        stripes(machine.display);
        const Screen before = machine.display.screen();
        drawing.draw(machine.display);
        const Screen& after = machine.display.screen();
        for (int y = 0; y < screenHeight; ++y) {
            bool changed = false;
            for (int x = 0; x < screenWidth; ++x) {
                changed = changed || before.at(x, y) != after.at(x, y);
            }
            const bool marked = after.rowChanges[static_cast<std::size_t>(y)] > before.changes;
            EXPECT_TRUE(marked || !changed) << drawing.name << ", row " << y;
        }
    }
}

// A host that looks at the picture at every pace step, as the window does, and notes each row
// that changed since its last look without being marked since then.
class LookingHost final : public Host {
  public:
    void beforePoll(std::int64_t /*poll*/, Replay& /*record*/) override {}
    void keepPace(std::int64_t /*virtual_ns*/, const Screen& screen, Replay& /*record*/) override {
        ++looks;
        for (int y = 0; y < screenHeight; ++y) {
            bool changed = false;
            for (int x = 0; x < screenWidth; ++x) {
                changed = changed || screen.at(x, y) != last_.at(x, y);
            }
            if (changed && screen.rowChanges[static_cast<std::size_t>(y)] <= last_.changes) {
                unmarked.push_back(y);
            }
        }
        last_ = screen;
    }

    int looks = 0;
    std::vector<int> unmarked;

  private:
    Screen last_{};
};

// A print marks its rows once, at its end: a pace step within it must still find the cells
// painted so far marked.
TEST(ScreenRowChanges, APaceStepWithinAPrintFindsTheCellsPaintedSoFarMarked) {
    Replay record;
    LookingHost host;
    Display display(host, record);
    display.setScreenMode(7);
    for (int line = 0; line < 30; ++line) {
        display.moveCursor(1 + line % 24, 2);
        display.setColours(1 + line % 15);
        display.printText(std::string(37, static_cast<char>('A' + line % 26)));
    }
    ASSERT_GE(host.looks, 7) << "1,110 characters of 26 us span seven pace steps of 4 ms";
    EXPECT_EQ(host.unmarked, std::vector<int>{});
}

}  // namespace
}  // namespace frondel
