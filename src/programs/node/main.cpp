// frondel under node: the command line, reading and writing the machine's files through node. It
// has no window to show the game in: it runs replays headless.
#include "cli/settings.h"
#include "runner/program.h"

int main(int argc, char** argv) {
    const auto noWindow =
        [](const frondel::Options& /*options*/,
           const frondel::HostOptions& /*shown*/) -> std::unique_ptr<frondel::PlayerHost> {
        throw frondel::HostError(
            "there is no window under node: run a replay with --headless --play FILE");
    };
    return frondel::programMain(argc, argv, {frondel::browserOptions, noWindow, {}},
                                frondel::everyAction);
}
