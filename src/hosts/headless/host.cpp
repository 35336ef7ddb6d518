#include "hosts/headless/host.h"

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
    const std::int64_t lastInput = record.items.empty() ? 0 : record.items.back().poll;
    if (poll > lastInput + idlePollLimit) {
        throw ProgramEnd{EndReason::limit};
    }
}

// Headless runs go as fast as the machine does.
void HeadlessHost::keepPace(std::int64_t /*virtual_ns*/, const Screen& /*screen*/,
                            Replay& /*record*/) {}

}  // namespace frondel
