/*
 * Runs the whole program on the struct's own display and game, and makes the headless host alone
 * for callers that know only Host.
 */
#include "runs/headless_run.h"

#include "core/program.h"

namespace frondel {

ProgramEnd HeadlessRun::run() {
    return runProgram(display, game);
}

std::unique_ptr<Host> headlessHost(std::int64_t maxPolls) {
    return std::make_unique<HeadlessHost>(maxPolls);
}

}  // namespace frondel
