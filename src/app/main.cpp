#include <cstdio>

#include "core/program.h"
#include "hosts/headless_host.h"

int main() {
    frondel::Replay record;
    frondel::HeadlessHost host(1000000);
    frondel::Display display(host, record);
    frondel::GameState game;
    const frondel::ProgramEnd end = frondel::runProgram(display, game);
    std::printf("%s\n", frondel::endReasonName(end.reason));
    return 0;
}
