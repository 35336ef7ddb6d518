// The machine in a browser page: the picture on the page's canvas, what the page's keyboard,
// touch buttons and gamepad typed as the PC's keystrokes, and the virtual clock kept in step
// with real time by waiting for the page's animation frames. The page's script (web/) does the
// drawing and the listening; this side keeps the pace and hands keystrokes to the game at polls,
// through the record, as the window does.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/host.h"
#include "hosts/live/arrivals.h"
#include "hosts/live/flashing.h"
#include "hosts/live/pace.h"

namespace frondel {

// A picture as the page's canvas takes it: red, green, blue and opacity, row by row.
using Rgba = std::array<std::uint8_t, screenPixels * 4>;
void toRgba(const Screen& screen, Rgba& out);

class WebHost final : public Host {
  public:
    // With `liveKeys` false (a replay watched) what is typed never reaches the game.
    WebHost(bool liveKeys, double speed, live::Flashing flashing);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    void beforePoll(std::int64_t poll, Replay& record) override;
    void keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) override;

    // After a game's end: the page shows `panel` over the last picture until Space or Enter
    // (true: ready for a new run from poll 1, that key its first keystroke) or Esc (false).
    bool offerAnotherGame(const Screen& last, const std::vector<std::string>& panel);

    // What the game shows now and the record it is fed from; null before the first pace.
    const Screen* screen() const { return screen_; }
    const Replay* record() const { return record_; }

  private:
    void takeArrivals(std::int64_t virtual_ns);
    void holdWhilePaused(std::int64_t virtual_ns, const Screen& screen);
    void show(const Screen& screen);
    void showSpeed() const;

    bool liveKeys_;
    live::Arrivals arrivals_;
    live::Pacer pacer_;
    live::FlashGuard flashGuard_;
    const Screen* screen_ = nullptr;
    const Replay* record_ = nullptr;
    std::uint64_t shownChanges_ = 0;
    bool shownOnce_ = false;
    bool ready_ = false;
    std::int64_t nextPoll_ = 1;
    Rgba rgba_{};
};

}  // namespace frondel
