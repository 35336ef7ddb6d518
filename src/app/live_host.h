// The host a player watches, as the build provides it: the window or the demonstration in it,
// or the browser page.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "display/host.h"

namespace frondel {

// Shows the lines of the game-over panel over the last picture and waits: true when the player
// asks for another game.
using AnotherGameOffer =
    std::function<bool(const Screen& last, const std::vector<std::string>& panel)>;

// Told of each game's end with the end line a headless run prints, the record the game was fed
// from and its last picture, once its files are written.
using GameEnded =
    std::function<void(const std::string& endLine, const Replay& record, const Screen& last)>;

// The name of the display whose connection broke during the run, if one did.
using LostDisplay = std::function<std::optional<std::string>()>;

struct LiveHost {
    std::unique_ptr<Host> host;
    AnotherGameOffer offerAnotherGame;  // empty when the host offers none
    GameEnded ended;                    // empty when the host is not told
    LostDisplay lostDisplay;            // empty when the host has no display to lose
};

// Throws HostError when there is no way to show the game.
LiveHost makeLiveHost(const Options& options);

}  // namespace frondel
