// The machine in an SDL2 window: the picture at 4:3, crisp and letterboxed; the keyboard (and a
// gamepad) as the PC's keystrokes; the virtual clock kept in step with real time. SDL itself stays
// inside the window host's source files. While a replay is watched (no live keys) the keys are
// the viewer's (live::WatchKey).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/live/host_options.h"
#include "hosts/live/player_host.h"

namespace frondel {

class WindowHost final : public PlayerHost {
  public:
    // Opens the game's window; throws HostError when it cannot.
    explicit WindowHost(const HostOptions& options);
    // Closes the window; the desktop is as it was, also after fullscreen.
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void beforePoll(std::int64_t poll, Replay& record) override;
    void keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) override;

    GameOverAnswer offerAnotherGame(const Screen& last, const GameOverPanel& panel) override;
    std::optional<std::string> lostDisplay() const override;
    std::optional<std::string> replayToWatch() const override;
    void beginGame(const std::vector<InputItem>& typed) override;
    void showStatus(const live::GameStatus& status) override;
    std::optional<Seek> takeSeek() override;
    void jumpedTo(std::int64_t virtual_ns, const Screen& screen) override;
    void setLength(std::int64_t end_ns) override;
    void busy(std::int64_t virtual_ns, Replay& record, const Screen& picture,
              const std::string& progress) override;
    bool offerWatchAgain(const Screen& last) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace frondel
