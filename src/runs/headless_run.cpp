#include "runs/headless_run.h"

#include "core/program.h"

namespace frondel {

ProgramEnd HeadlessRun::run() {
    return runProgram(display, game);
}

}  // namespace frondel
