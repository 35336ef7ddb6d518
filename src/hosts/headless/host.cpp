#include "hosts/headless/host.h"

#include <algorithm>

#include "display/program_end.h"

namespace frondel {

void HeadlessHost::beforePoll(std::int64_t poll, Replay& record) {
    // Input only ever arrives, so the last poll the run may reach only ever moves on: it is worked
    // out again only when the run gets there, not at every poll.
    if (poll <= reachable_) {
        return;
    }
    reachable_ = maxPolls_;
    // A record that is closed ends by itself, however long it waits first: every poll brings its
    // closing time nearer.
    if (!record.closedAt_ns) {
        // The end item, too, says how far the record goes.
        std::int64_t lastInput = record.items.empty() ? 0 : record.items.back().poll;
        if (record.ending) {
            lastInput = std::max(lastInput, record.ending->polls);
        }
        reachable_ = std::min(reachable_, lastInput + idlePollLimit);
    }
    if (poll > reachable_) {
        throw ProgramEnd{EndReason::limit};
    }
}

// Headless runs go as fast as the machine does.
void HeadlessHost::keepPace(std::int64_t virtual_ns, const Screen& /*screen*/, Replay& record) {
    if (paceWatch_ && ++stepsToWatch_ == watchEvery_steps_) {
        stepsToWatch_ = 0;
        paceWatch_(virtual_ns, record);
    }
}

}  // namespace frondel
