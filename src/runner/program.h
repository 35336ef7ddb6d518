// What each program (the window's, the command line under node, the page's) brings to the one
// way a game runs: how it reads its options and which host a player watches. The program's main
// hands them over; nothing is chosen when the program is linked.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "cli/options.h"
#include "runner/live_host.h"

namespace frondel {

struct Program {
    // The options in force for the arguments after the program name: the command line's, over
    // any settings the program reads. Throws UsageError.
    std::function<Options(std::span<const std::string_view> arguments)> optionsInForce;
    PlayerHostFactory openPlayerHost;
    GameEnded ended;  // empty when the program need not be told
};

// The whole program for main's arguments: help, version, the settings in force or a run.
// Returns the exit status.
int programMain(int argc, char** argv, const Program& program);

}  // namespace frondel
