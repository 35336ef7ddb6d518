#include "hosts/headless/host.h"

#include <algorithm>

#include "display/program_end.h"

namespace frondel {

void HeadlessHost::beforePoll(std::int64_t poll, Replay& record) {
    if (poll > maxPolls_) {
        throw ProgramEnd{EndReason::limit};
    }
    // A record that is closed ends by itself, however long it waits first: every poll brings its
    // closing time nearer.
    if (record.closedAt_ns) {
        return;
    }
    // The end item, too, says how far the record goes.
    std::int64_t lastInput = record.items.empty() ? 0 : record.items.back().poll;
    if (record.ending) {
        lastInput = std::max(lastInput, record.ending->polls);
    }
    if (poll > lastInput + idlePollLimit) {
        throw ProgramEnd{EndReason::limit};
    }
}

// Headless runs go as fast as the machine does.
void HeadlessHost::keepPace(std::int64_t /*virtual_ns*/, const Screen& /*screen*/,
                            Replay& /*record*/) {}

}  // namespace frondel
