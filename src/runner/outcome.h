// How one game of a run ended, as the run's files, its checks and the game-over panel take it.
#pragma once

#include "display/program_end.h"
#include "display/screen.h"
#include "record/event_log.h"

namespace frondel {

struct Outcome {
    ProgramEnd end;
    RunSummary summary;
    Screen finalScreen;
    bool failed = false;   // the run broke off with a failure of the machine, not a game's end
    bool written = false;  // its files are written
};

}  // namespace frondel
