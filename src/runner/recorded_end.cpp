/*
 * Judges whether a replay came to the end its record states, excusing the stops that a viewer or
 * the poll limit brought about.
 */
#include "runner/recorded_end.h"

#include "record/replay_file.h"

namespace frondel {

bool stoppedByViewer(const Replay& record, EndReason played,
                     std::optional<std::int64_t> readClosedAt_ns) {
    // A close held in the file leaves both times equal and counts as the replay's own end.
    return played == EndReason::closed && record.closedAt_ns != readClosedAt_ns;
}

std::optional<std::string> wrongEnd(const Replay& record, const RecordedEnd& played,
                                    std::optional<std::int64_t> readClosedAt_ns,
                                    std::optional<std::int64_t> maxPolls) {
    if (!record.ending) {
        return std::nullopt;
    }
    const RecordedEnd& recorded = *record.ending;
    const bool closedByViewer = stoppedByViewer(record, played.reason, readClosedAt_ns);
    // With a limit of 500, a stop at poll 500 is excused if the file records 800 polls, not if it
    // records 400.
    const bool stoppedByPollLimit = played.reason == EndReason::limit && maxPolls &&
                                    played.polls == *maxPolls && recorded.polls > played.polls;
    if (played == recorded || closedByViewer || stoppedByPollLimit) {
        return std::nullopt;
    }
    return "the replay ran to '" + endItem(played) + "', but the file ends with '" +
           endItem(recorded) + "': it is damaged or cut short";
}

}  // namespace frondel
