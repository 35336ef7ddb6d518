// How a run ends. endProgram and stopWithError throw a ProgramEnd, which unwinds to the caller of
// the run, so a whole run fits inside a test and says how it ended.
#pragma once

#include <cstdint>

namespace frondel {

enum class EndReason : std::uint8_t {
    explosion,  // a bomb reached the ground
    quit,       // the quit key
    ctrlBreak,  // Ctrl+Break
    closed,     // the window was closed, or SIGINT, SIGTERM or SIGHUP arrived
    limit,      // a headless run reached its poll limit
    error,      // stopWithError
};

const char* endReasonName(EndReason reason);

// Deliberately not a std::exception: nothing on the way up may take it for a failure.
struct ProgramEnd {
    EndReason reason = EndReason::quit;
    int errorCode = 0;      // with EndReason::error
    int errorPosition = 0;  // with EndReason::error: the source line of the failing request
};

}  // namespace frondel
