#include "hosts/headless/host.h"

#include "display/program_end.h"

namespace frondel {

void HeadlessHost::beforePoll(std::int64_t poll, Replay& record) {
    const std::int64_t lastInput = record.items.empty() ? 0 : record.items.back().poll;
    if (poll > maxPolls_ || poll > lastInput + idlePollLimit) {
        throw ProgramEnd{EndReason::limit};
    }
}

// Headless runs go as fast as the machine does.
void HeadlessHost::keepPace(std::int64_t /*virtual_ns*/, const Screen& /*screen*/,
                            Replay& /*record*/) {}

}  // namespace frondel
