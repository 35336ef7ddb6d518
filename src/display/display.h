// The machine as the game sees it: a 320 x 200 screen in 16 colours with its palette, text
// printing in the PC's 8 x 8 font, sprite blocks, the keyboard queue, the random generator, the
// clock and the program's end. This header is the game's only way to the machine; the hosts in
// src/hosts put the machine underneath it, in a window, a browser page or nowhere at all.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "display/game_event.h"
#include "display/host.h"
#include "display/keyboard.h"
#include "display/program_end.h"
#include "display/replay.h"
#include "display/screen.h"
#include "display/sprite_block.h"

namespace frondel {

// The number format of printNumber: a space or "-", the digits, one space (" 300 ").
std::string numberText(double number);

// The line the game paints when it stops with an error, as it is painted: "Erreur", the code,
// " au cpt-pgm :" and the position.
std::string errorStopLine(int code, int position);

class Display {
  public:
    // The run is fed from `record`: its clock reading seeds the game and its items are the
    // keystrokes and Ctrl+Breaks that reach the game, each at its poll. A live host appends to it.
    Display(Host& host, Replay& record);

    // The operations that can fail take the source line of the request (filled in at the call)
    // as the position that stopWithError prints.

    // Screen and palette.
    void setScreenMode(int mode, int fromLine = __builtin_LINE());
    void setColours(int foreground);
    void setColours(int foreground, int background);
    void setBackground(int background);
    void clearScreen();
    void plotPoint(double x, double y, int colour);
    void drawLine(double x1, double y1, double x2, double y2, int colour);
    void drawCircle(double x, double y, double r, int colour);

    // Text.
    void moveCursor(int row, int column, int fromLine = __builtin_LINE());
    void printText(std::string_view text);
    void printNumber(double number);
    void endLine();

    // Sprite blocks, always put by exclusive-or.
    void captureBlock(double x1, double y1, double x2, double y2, SpriteBlock& block,
                      int fromLine = __builtin_LINE());
    void putBlock(double x, double y, const SpriteBlock& block, int fromLine = __builtin_LINE());

    // Keyboard, clock and chance.
    std::string pollKey();
    double timeOfDay() const;
    void seedRandom(double seed);
    double randomUnit();

    // One step of a counted pause: the machine's time passes and nothing else happens.
    void pauseStep();

    // The program's end. Neither returns: both unwind to the run's caller as a ProgramEnd.
    [[noreturn]] void stopWithError(int code, int fromLine = __builtin_LINE());
    [[noreturn]] void endProgram(EndReason reason);

    // A game event for the run's log; it changes nothing on the machine.
    void report(const GameEvent& event);

    // For hosts, observers and tests: the machine as it stands.
    const Screen& screen() const { return screen_; }
    const TextCursor& cursor() const { return cursor_; }
    int foreground() const { return foreground_; }
    std::uint32_t randomState() const { return randomState_; }
    std::int64_t pollCount() const { return pollCount_; }
    std::int64_t virtualTime_ns() const { return virtualTime_ns_; }
    void setObserver(RunObserver* observer) { observer_ = observer; }

    // For a run whose record is never kept (the demo, whose autoplayer types all the time): each
    // item is dropped once taken, so that memory stays flat however long the run goes. The last
    // one stays, since a host measures how long the input has been idle by it.
    void forgetTakenInput() { forgetTaken_ = true; }

  private:
    // The machine's time passes; at each pace step the host keeps up and a closing time is met.
    // Inline, as every poll and every printed character spends.
    void spend(std::int64_t cost_ns) {
        virtualTime_ns_ += cost_ns;
        if (virtualTime_ns_ >= nextPace_ns_) {
            reachPaceStep();
        }
    }
    void reachPaceStep();
    void setPixel(int x, int y, int colour);
    void paintCells(std::string_view run);
    void markPrintedRows();
    void actOnBreakMark();
    void take(const InputItem& item);
    void takeArrivals();
    void takeBreakPressedSincePoll();
    void dropTakenItems();
    void loadPalette(int background);
    void drawRasterLine(int x1, int y1, int x2, int y2, int colour);

    Host& host_;
    Replay& record_;
    RunObserver* observer_ = nullptr;
    std::size_t nextItem_ = 0;
    bool forgetTaken_ = false;
    // The items of the coming poll looked at so far for a break pressed between polls, and the
    // earliest such break among them.
    struct ComingBreak {
        std::size_t item = 0;
        std::int64_t pressedAt_ns = 0;
    };
    std::size_t scannedItem_ = 0;
    std::optional<ComingBreak> comingBreak_;

    // The last ellipse drawn, and the screen's change count just after it.
    struct DrawnCircle {
        int xc = 0;
        int yc = 0;
        std::int64_t rx = 0;
        std::int64_t ry = 0;
        int colour = 0;
        std::uint64_t changes = 0;
        friend bool operator==(const DrawnCircle&, const DrawnCircle&) = default;
    };
    std::optional<DrawnCircle> lastCircle_;

    Screen screen_{};
    TextCursor cursor_{};
    // The text rows (bit 0 for row 1) painted by the print under way, marked as changed on the
    // screen when it ends, or before the host looks at the picture at a pace step within it.
    std::uint32_t unmarkedTextRows_ = 0;
    int foreground_ = 15;
    KeyQueue keys_{};
    bool breakMarked_ = false;
    std::uint32_t randomState_ = 0;
    std::int64_t pollCount_ = 0;
    std::int64_t virtualTime_ns_ = 0;
    std::int64_t nextPace_ns_ = paceStep_ns;
};

}  // namespace frondel
