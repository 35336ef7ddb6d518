/*
 * Forwards both calls to the window, but gives beforePoll a private record, so that anything typed
 * there throws the quit end.
 */
#include "app/demo_host.h"

#include "display/program_end.h"

namespace frondel {

void DemoHost::beforePoll(std::int64_t poll, Replay& /*record*/) {
    window_->beforePoll(poll, typed_);
    if (!typed_.items.empty()) {
        throw ProgramEnd{EndReason::quit};
    }
}

void DemoHost::keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) {
    window_->keepPace(virtual_ns, screen, record);
}

}  // namespace frondel
