// One run of the program as its options ask: the input record, the host, the observers, the game,
// and what is left to do when the game ends.
#pragma once

#include "cli/options.h"
#include "runner/program.h"

namespace frondel {

// Exit statuses.
inline constexpr int exitGameEnded = 0;    // explosion, quit key, Ctrl+Break, closed, poll limit
inline constexpr int exitFileProblem = 1;  // a file could not be read or written, or no window
inline constexpr int exitBadCommandLine = 2;
inline constexpr int exitErrorStop = 3;  // the game stopped with "Erreur ... au cpt-pgm"

// Plays the run and writes its files; messages go to standard error. Returns the exit status.
int runGame(const Options& options, const Program& program);

}  // namespace frondel
