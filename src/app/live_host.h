// The host a player watches, as the build provides it: the window, or the demonstration in it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "display/host.h"

namespace frondel {

// Shows the lines of the game-over panel over the last picture and waits: true when the player
// asks for another game.
using AnotherGameOffer =
    std::function<bool(const Screen& last, const std::vector<std::string>& panel)>;

struct LiveHost {
    std::unique_ptr<Host> host;
    AnotherGameOffer offerAnotherGame;  // empty when the host offers none
};

// Throws HostError when there is no way to show the game.
LiveHost makeLiveHost(const Options& options);

}  // namespace frondel
