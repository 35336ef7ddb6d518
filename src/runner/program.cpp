#include "runner/program.h"

#include <csignal>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/settings.h"
#include "cli/version.h"
#include "files/messages.h"
#include "runner/hall_of_fame.h"
#include "runner/hall_of_fame_listing.h"
#include "runner/run.h"

namespace frondel {

namespace {

// The help and the version are the program's output: failing to write them is a failure.
int print(std::string_view text) {
    if (!writeOutput(text)) {
        complain("cannot write to standard output");
        return exitFileProblem;
    }
    return exitGameEnded;
}

}  // namespace

int everyAction(const Options& options, const Program& program) {
    switch (options.action) {
        case Options::Action::help:
            return print(usageText());
        case Options::Action::version:
            return print(versionText());
        case Options::Action::printConfig:
            return print(settingsText(options));
        case Options::Action::hallOfFame:
            return printHallOfFame(hallOfFameFolder(), options.json);
        case Options::Action::play:
            return runGame(options, program);
    }
    return exitFileProblem;
}

int playOnly(const Options& options, const Program& program) {
    if (options.action != Options::Action::play) {
        throw UsageError("the page only plays and watches games");
    }
    return runGame(options, program);
}

int programMain(int argc, char** argv, const Program& program, Actions actions) {
    // A closed pipe on standard output is a failure to write, reported like a full disk, not a
    // silent death.
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    try {
        const std::vector<std::string_view> arguments(argv + 1, argv + argc);
        return actions(program.optionsInForce(arguments), program);
    } catch (const UsageError& error) {
        complain(error.what());
        return exitBadCommandLine;
    } catch (const std::exception& error) {
        complain(error.what());
    }
    return exitFileProblem;
}

}  // namespace frondel
