/*
 * Refuses every window: the constructor throws HostError, so no WindowHost is ever completed and
 * the clock, poll and pacing bodies never run.
 */
#include "hosts/window_host.h"

namespace frondel {

struct WindowHost::Impl {};

WindowHost::WindowHost(const WindowOptions& /*options*/) { throw HostError("no window yet"); }
WindowHost::~WindowHost() = default;
std::uint32_t WindowHost::clockTicksNow() { return 0; }
void WindowHost::beforePoll(std::int64_t /*poll*/, Replay& /*record*/) {}
void WindowHost::keepPace(std::int64_t /*virtual_ns*/, const Screen& /*screen*/, Replay& /*record*/) {}

}  // namespace frondel
