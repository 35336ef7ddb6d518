// The machine in an SDL2 window: the picture at 4:3, crisp and letterboxed; the keyboard (and a
// gamepad) as the PC's keystrokes; the virtual clock kept in step with real time. SDL itself stays
// inside the window host's source files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/host.h"
#include "hosts/live/options.h"

namespace frondel {

class WindowHost final : public Host {
  public:
    // Opens the game's window; throws HostError when it cannot.
    explicit WindowHost(const WindowOptions& options);
    // Closes the window; the desktop is as it was, also after fullscreen.
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void beforePoll(std::int64_t poll, Replay& record) override;
    void keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) override;

    // After a game's end: shows its last picture with `panel`'s lines over it until Space or
    // Enter (true: the window is ready for a new run, from poll 1 and virtual time 0, that key
    // its first keystroke) or Esc, a close request or a signal (false).
    bool offerAnotherGame(const Screen& last, const std::vector<std::string>& panel);

    // The name of the X display, once the connection to it has broken (the server ended, the
    // connection was cut). The run has then ended as if the window were closed.
    std::optional<std::string> lostDisplay() const;

    // The demonstration gave way to the player's own game: the badge goes, and a new run begins
    // from poll 1 and virtual time 0 with `typed` as its first keystrokes.
    void beginGame(const std::vector<InputItem>& typed);

    // While a replay is watched (no live keys): Esc and q close, Space pauses, holding F goes
    // eight times as fast, and these keys ask for a seek, which the watcher carries out.
    enum class Seek : std::uint8_t { back, forward, start, end };
    // The oldest seek asked for and not yet taken. Pacing and a pause wait no longer once one is
    // asked for.
    std::optional<Seek> takeSeek();
    // The run went on to `virtual_ns` without the window: shows `screen` at once and paces on
    // from there; while paused, holds it there.
    void jumpedTo(std::int64_t virtual_ns, const Screen& screen);
    // The virtual time at which the watched replay ends, for the progress bar along the bottom.
    void setLength(std::int64_t end_ns);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace frondel
