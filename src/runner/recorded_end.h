// A watched replay is held to the end its end item states: another end means that the file was
// cut short or changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "display/replay.h"

namespace frondel {

// True when the viewer stopped the replay `record`, closed the window or sent a signal, before the
// replay's own end: the viewer's close writes its own time into the record.
bool stoppedByViewer(const Replay& record, EndReason played,
                     std::optional<std::int64_t> readClosedAt_ns);

// What is wrong with the end `played` of the replay `record`, or nothing. `readClosedAt_ns` is
// the close time the replay's file gives; `maxPolls` the poll limit of the run, if any. A run
// that the viewer stopped first, by closing the window or by the poll limit, is not held to it.
std::optional<std::string> wrongEnd(const Replay& record, const RecordedEnd& played,
                                    std::optional<std::int64_t> readClosedAt_ns,
                                    std::optional<std::int64_t> maxPolls);

}  // namespace frondel
