// libFuzzer entry: any bytes as a game (checks/game_input.h), held to the PlayWatch rules.
#include <cstdio>
#include <cstdlib>

#include "checks/game_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto problem = frondel::checkFuzzedGame({data, size})) {
        (void)std::fprintf(stderr, "game broke a rule: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
