// A host a player watches and plays in, the window or the page: what the runner asks of it
// around the game, for a game over, a demonstration giving way and a replay watched with seeks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/host.h"
#include "hosts/live/game_over.h"
#include "hosts/live/status.h"

namespace frondel {

class PlayerHost : public Host {
  public:
    // After a game's end: shows its last picture with `panel` over it, and the name typed when
    // it asks for one, until Space or Enter (another: the host is ready for a new run, from poll
    // 1 and virtual time 0, that key its first keystroke) or Esc, a close request or a signal.
    virtual GameOverAnswer offerAnotherGame(const Screen& last, const GameOverPanel& panel) = 0;

    // The demonstration gave way to the player's own game: the badge goes, and a new run begins
    // from poll 1 and virtual time 0 with `typed` as its first keystrokes.
    virtual void beginGame(const std::vector<InputItem>& typed) = 0;

    // While a replay is watched (no live keys) the viewer's keys ask for seeks, which the
    // watcher carries out.
    enum class Seek : std::uint8_t { back, forward, start, end };
    // The oldest seek asked for and not yet taken. Pacing and a pause wait no longer once one is
    // asked for.
    virtual std::optional<Seek> takeSeek() = 0;
    // The run went on to `virtual_ns` without the host: shows `screen` at once and paces on from
    // there; while paused, holds it there.
    virtual void jumpedTo(std::int64_t virtual_ns, const Screen& screen) = 0;
    // The virtual time at which the watched replay ends, for the progress bar.
    virtual void setLength(std::int64_t end_ns) = 0;
    // The run goes on without the host for a while: the replay read to find its length, or a
    // long seek. Called every so often meanwhile, at pace steps of that run: the host reads what
    // the player does (a seek asked for is kept for later), now and then shows `picture` with
    // `progress` over it and its bar at `virtual_ns`, and ends the run as keepPace does when the
    // viewer stops or closes the host.
    virtual void busy(std::int64_t virtual_ns, Replay& record, const Screen& picture,
                      const std::string& progress) = 0;
    // The watched replay played to its end: shows `last` with the end's panel over it until the
    // viewer's Space, Left or Home (true: the host is ready for the replay again, from poll 1 and
    // virtual time 0, the seek asked for still to take) or its stop, a close request or a signal
    // (false). A viewer who stopped is not asked.
    virtual bool offerWatchAgain(const Screen& last) = 0;

    // Where the game stands now, for the HUD badge and the keys and hints that depend on it;
    // told at polls and at the moments the game reports, never taken into the record.
    virtual void showStatus(const live::GameStatus& status) = 0;

    // The name of the display whose connection broke during the run, if one did: the run has then
    // ended as if the host were closed.
    virtual std::optional<std::string> lostDisplay() const = 0;

    // The replay the player chose to watch from the hall of fame shown, which ended the run as if
    // the host were closed; none when the run ended otherwise.
    virtual std::optional<std::string> replayToWatch() const = 0;
};

}  // namespace frondel
