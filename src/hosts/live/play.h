// What the window and the page do alike around the game a player watches: the keystrokes handed
// over at polls and a Ctrl+Break at once, the hold while paused, the answer to the game-over
// panel, a new run after it or after the demonstration, the viewer's keys of a watched replay, and
// the keys a wave gives the host: Esc pauses, and with confirm_quit the quit key asks first.
// Each host only reads its own events into it and shows what it asks.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/replay.h"
#include "hosts/live/arrivals.h"
#include "hosts/live/game_over.h"
#include "hosts/live/pace.h"
#include "hosts/live/player_host.h"
#include "hosts/live/status.h"

namespace frondel::live {

// The keys of a watched replay, which take the place of the game's keys: Esc and q stop, Space
// pauses, Left and Right seek back and forward, Home and End go to the start and the end, F
// fast-forwards while held.
enum class WatchKey : std::uint8_t { stop, pause, back, forward, start, end, fastForward };

// Holding F while a replay is watched goes this many times as fast.
inline constexpr double fastForward = 8;

// The columns of the 320 that the progress bar of a watched replay fills at `at_ns` of `end_ns`.
int progressColumns(std::int64_t at_ns, std::int64_t end_ns);

class Play {
  public:
    using Clock = std::chrono::steady_clock;
    // Why the game is held: the pause key (or Esc in a wave), the host out of sight, the controls
    // or the hall of fame shown, the quit key waiting for its answer.
    enum class Pause : std::uint8_t { key, away, help, fame, quit };

    // With `liveKeys` false (a replay watched) what is typed never reaches the game.
    Play(bool liveKeys, double speed);
    // The keystroke gate points back here.
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    // With confirm_quit: the game's quit key during a wave holds the game and asks; the record
    // gets the key only when the player answers y. A `quitKey` of 0 never asks.
    void askBeforeQuit(std::uint8_t quitKey) { quitKey_ = quitKey; }

    // Where the game stands, as the runner tells it; a wave decides what Esc and the quit key do.
    void setStatus(const GameStatus& status) { status_ = status; }
    const GameStatus& status() const { return status_; }

    Arrivals arrivals;
    Pacer pacer;

    bool liveKeys() const { return liveKeys_; }
    // The poll that what arrives now reaches the game at.
    std::int64_t nextPoll() const { return nextPoll_; }

    // What arrived reaches the game at this poll, or nowhere while a replay is watched.
    void beforePoll(std::int64_t poll, Replay& record);
    // A Ctrl+Break is handed over as soon as it is read, not at the next poll: the game's next
    // print acts on it, as on the PC, where the break sets its mark the moment it is pressed.
    void handOverBreak(std::int64_t virtual_ns, Replay& record);

    // The player closed the host, or a signal asked the program to end.
    void close() { closing_ = true; }
    // The player chose a game of the hall of fame to watch, the replay file `replay`: the run
    // ends as if the host were closed, and the program watches it next.
    void watchNext(std::string replay) {
        watchNext_ = std::move(replay);
        close();
    }
    const std::optional<std::string>& replayToWatch() const { return watchNext_; }
    bool closing() const { return closing_; }
    // The run ends only here, at a virtual time that a replay of its record reaches again.
    void endIfClosing(std::int64_t virtual_ns, Replay& record) const;

    void pause(Pause cause);
    void resume(Pause cause);
    void togglePause();
    void toggleHelp() { toggleShown(Pause::help); }
    void toggleFame() { toggleShown(Pause::fame); }
    std::optional<Pause> pausedBy() const { return pausedBy_; }
    // The panel over the held game: PAUSED and how to go on, or the quit question; none while
    // playing or while the controls are shown, which each host draws its own way.
    std::vector<std::string> pausePanel() const;

    // The virtual clock stands still and the game is not called: `wait` is called, to show the
    // picture and read what the player does, until the pause ends, the host closes or a seek is
    // asked for. What is typed meanwhile is dropped, and real time is taken up again where it
    // stopped: a host out of sight does not catch up.
    void holdWhilePaused(std::int64_t virtual_ns, const std::function<void()>& wait);

    // True while a wait for real time to catch up may go on: nothing arrived since `arrived` was
    // counted, no pause, no close and no seek.
    bool undisturbed(std::size_t arrived) const {
        return !closing_ && !pausedBy_ && seeks_.empty() && arrivals.count() == arrived;
    }

    // After a game's end: `wait` is called with the panel's lines as they are to be shown,
    // the name typed so far in its name line, until Space or Enter (another: a new run, from poll
    // 1, that key its first keystroke) or Esc or a close. What is typed never reaches a game, nor,
    // while the hall of fame is shown over the panel, the panel.
    GameOverAnswer answerAnotherGame(
        const GameOverPanel& panel,
        const std::function<void(const std::vector<std::string>& lines)>& wait);
    // After a watched replay played to its end: `wait` is called until the viewer's Space, Left
    // or Home (true: the replay again, from poll 1, the seek asked for still to take) or its stop
    // or a close (false). A viewer that already stopped is not asked, and `wait` is not called.
    bool answerWatchAgain(const std::function<void()>& wait);
    // The demonstration gave way: a new run with `typed` as its first keystrokes.
    void beginGame(const std::vector<InputItem>& typed);

    // A key of a watched replay, pressed or released (`repeat` when the keyboard repeats it).
    void watch(WatchKey key, bool press, bool repeat, std::int64_t virtual_ns);
    // The oldest seek asked for and not yet taken. A held key's repeats that come while one of
    // them waits to be taken, as they do while a long seek runs, are that one seek.
    std::optional<PlayerHost::Seek> takeSeek();

  private:
    struct AskedSeek {
        PlayerHost::Seek seek;
        bool repeat;
    };

    bool letThrough(std::uint8_t code);
    void startOver();
    void toggleShown(Pause panel);
    void askSeek(bool press, bool repeat, PlayerHost::Seek seek);

    bool liveKeys_;
    bool closing_ = false;
    std::optional<std::string> watchNext_;
    std::optional<Pause> pausedBy_;
    std::size_t heldFrom_ = 0;  // what arrived before the pause; the rest never reaches the game
    std::deque<AskedSeek> seeks_;
    std::int64_t nextPoll_ = 1;
    // While the end of a watched replay is shown, and whether the viewer asked to see it again.
    bool atEnd_ = false;
    bool watchAgain_ = false;
    GameStatus status_;
    std::uint8_t quitKey_ = 0;
    bool quitConfirmed_ = false;  // the quit key is to reach the game when the hold ends
};

}  // namespace frondel::live
