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

// What a program does with the options in force, returning the exit status.
using Actions = int (*)(const Options& options, const Program& program);

// Help, version, the settings in force, the hall of fame or a run: the desktop's and node's.
int everyAction(const Options& options, const Program& program);

// A run alone, and a usage error for anything else: the page's, which its own page.js gives only
// a game's options, so that the help, the settings text and the hall-of-fame listing stay out of
// its program (bench/README.md, "The page's size").
int playOnly(const Options& options, const Program& program);

// The whole program for main's arguments: the options in force and what `actions` does with
// them, a bad command line or a failure told in one message. Returns the exit status.
int programMain(int argc, char** argv, const Program& program, Actions actions);

}  // namespace frondel
