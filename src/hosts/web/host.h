// The machine in a browser page: the picture on the page's canvas, what the page's keyboard,
// touch buttons and gamepad typed as the PC's keystrokes, and the virtual clock kept in step
// with real time by waiting for the page's animation frames. The page's script (web/) does the
// drawing and the listening; this side keeps the pace and hands keystrokes to the game at polls,
// through the record, as the window does.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/live/flashing.h"
#include "hosts/live/host_options.h"
#include "hosts/live/play.h"
#include "hosts/live/player_host.h"

namespace frondel {

// A picture as the page's canvas takes it: red, green, blue and opacity, row by row.
using Rgba = std::array<std::uint8_t, screenPixels * 4>;
void toRgba(const Screen& screen, Rgba& out);
// The rows [first, end) of a picture that changed; none when first == end.
struct RgbaRows {
    int first = 0;
    int end = 0;
};
// Brings `shown` up to `screen` and tells which of its rows changed.
RgbaRows updateRgba(const Screen& screen, Rgba& shown);

class WebHost final : public PlayerHost {
  public:
    // Of `shown`: its live keys (false while a replay is watched: what is typed never reaches
    // the game), its speed, the game's keys the help names, the HUD badge, the hints and
    // whether the quit key asks first.
    explicit WebHost(const HostOptions& shown);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    void beforePoll(std::int64_t poll, Replay& record) override;
    void keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) override;

    GameOverAnswer offerAnotherGame(const Screen& last, const GameOverPanel& panel) override;
    void beginGame(const std::vector<InputItem>& typed) override;
    void showStatus(const live::GameStatus& status) override;
    std::optional<Seek> takeSeek() override;
    void jumpedTo(std::int64_t virtual_ns, const Screen& screen) override;
    void setLength(std::int64_t end_ns) override;
    void busy(std::int64_t virtual_ns, Replay& record, const Screen& picture,
              const std::string& progress) override;
    bool offerWatchAgain(const Screen& last) override;
    // The page has no display connection to lose.
    std::optional<std::string> lostDisplay() const override { return std::nullopt; }
    // The page watches an entry of its table itself, by starting afresh.
    std::optional<std::string> replayToWatch() const override { return std::nullopt; }

    // The web host the page's calls reach, while one lives.
    static const WebHost* current();

    // What the game shows now and the record it is fed from; null before the first pace.
    const Screen* screen() const { return screen_; }
    const Replay* record() const { return record_; }

  private:
    void takeArrivals(std::int64_t virtual_ns);
    void holdWhilePaused(std::int64_t virtual_ns, const Screen& screen);
    void show(const Screen& screen);
    void showProgress(std::int64_t virtual_ns);
    void showSpeed() const;
    void showHallOfFame() const;

    bool hud_;
    bool hints_;  // the bonus screen's hint, where the title's lines of help are wanted too
    std::string shownBadge_;
    std::string shownHint_;
    live::Play play_;
    live::FlashGuard flashGuard_;
    FameReader hallOfFame_;
    ControlKeys arrows_;  // what the Left and Right arrows type (live::typeScan)
    const Screen* screen_ = nullptr;
    const Replay* record_ = nullptr;
    std::uint64_t shownChanges_ = 0;
    bool shownOnce_ = false;
    bool ready_ = false;
    // Keys reached the game since a picture was last shown: its next change is shown at once.
    bool keysTaken_ = false;
    // A watched replay's end in virtual time, and the columns of its progress bar shown.
    std::optional<std::int64_t> length_ns_;
    int shownProgress_ = -1;
    // While the run goes on without the page: when the page is next let to show and listen.
    std::optional<std::chrono::steady_clock::time_point> busyUntil_;
    Rgba rgba_{};
};

}  // namespace frondel
