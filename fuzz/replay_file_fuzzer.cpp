// libFuzzer entry: any bytes as a replay file's text.
#include <cstdio>
#include <cstdlib>

#include "checks/replay_file_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto problem = frondel::checkReplayText({data, size})) {
        (void)std::fprintf(stderr, "replay parser broke a rule: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
