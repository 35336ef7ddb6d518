#include "runner/demo_host.h"

#include "display/program_end.h"

namespace frondel {

void DemoHost::beforePoll(std::int64_t poll, Replay& /*record*/) {
    shown_->beforePoll(poll, typed_);
    if (!typed_.items.empty()) {
        throw ProgramEnd{EndReason::quit};
    }
}

// The host may hand a Ctrl+Break over here, between polls; it too goes to what was typed.
void DemoHost::keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& /*record*/) {
    shown_->keepPace(virtual_ns, screen, typed_);
}

}  // namespace frondel
