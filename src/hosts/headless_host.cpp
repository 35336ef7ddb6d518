#include "hosts/headless_host.h"

#include "display/program_end.h"

namespace frondel {

void HeadlessHost::beforePoll(std::int64_t poll, Replay& /*record*/) {
    if (poll > maxPolls_) {
        throw ProgramEnd{EndReason::limit};
    }
}

// A recorded run that was closed in its window ends here at the same virtual time.
void HeadlessHost::keepPace(std::int64_t virtual_ns, const Screen& /*screen*/, Replay& record) {
    if (record.closedAt_ns && virtual_ns >= *record.closedAt_ns) {
        throw ProgramEnd{EndReason::closed};
    }
}

}  // namespace frondel
