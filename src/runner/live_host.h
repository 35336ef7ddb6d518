// The host a player watches as the runner sets it up around the one the program opens: the game
// played live, the demonstration giving way to the player's own game, or a replay watched with
// seeks.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "display/display.h"
#include "display/host.h"
#include "hosts/live/host_options.h"
#include "hosts/live/player_host.h"

namespace frondel {

// Opens the program's host for a player, the window or the page, for the run `options` ask for,
// shown as `shown` says. Throws HostError when there is no way to show the game.
using PlayerHostFactory =
    std::function<std::unique_ptr<PlayerHost>(const Options& options, const HostOptions& shown)>;

// Shows the game-over panel over the last picture and waits for the player's answer.
using AnotherGameOffer =
    std::function<GameOverAnswer(const Screen& last, const GameOverPanel& panel)>;

// Told of each game's end with the end line a headless run prints, the record the game was fed
// from and its last picture, once its files are written.
using GameEnded =
    std::function<void(const std::string& endLine, const Replay& record, const Screen& last)>;

// The name of the display whose connection broke during the run, if one did.
using LostDisplay = std::function<std::optional<std::string>()>;

// Thrown out of a run by a seek back in a watched replay: the replay is to be played again from
// its start, its outputs with it.
struct SeekBack {};

struct LiveHost {
    std::unique_ptr<Host> host;
    AnotherGameOffer offerAnotherGame;  // empty when the host offers none
    LostDisplay lostDisplay;            // empty when the host has no display to lose
    // Told of each run before it plays; empty when the host need not know.
    std::function<void(const Display&)> follow;
    // The replay the player chose in the hall of fame to watch next, which ended the run.
    std::function<std::optional<std::string>()> replayToWatch;
    // After the demonstration ended by what the player typed: the player's own game on the same
    // host, with those keystrokes its first, or nothing when they leave (Esc, Ctrl+Break).
    // Empty when the host is no demonstration.
    std::function<std::optional<LiveHost>()> gameAfterDemo;
    // After a watched replay played to its end, given its last picture: true when the viewer
    // wants it again from its start. Empty when no replay is watched.
    std::function<bool(const Screen& last)> watchAgain;
    // Told where the game stands at each poll; empty for the demonstration, whose keys are the
    // player's way out of it.
    std::function<void(const live::GameStatus&)> showStatus;
};

// `input` is the record the run is fed from: the replay read, when one is watched. Throws
// HostError when there is no way to show the game.
LiveHost makeLiveHost(const Options& options, const Replay& input, const PlayerHostFactory& open);

}  // namespace frondel
