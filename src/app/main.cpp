// frondel: the game in a window, or a replay watched, recorded or run headless (frondel --help).
#include <csignal>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/hall_of_fame.h"
#include "app/hall_of_fame_listing.h"
#include "app/messages.h"
#include "app/options.h"
#include "app/run.h"
#include "app/settings.h"
#include "app/version.h"

namespace {

// The help and the version are the program's output: failing to write them is a failure.
int print(std::string_view text) {
    if (!(std::cout << text << std::flush)) {
        frondel::complain("cannot write to standard output");
        return frondel::exitFileProblem;
    }
    return frondel::exitGameEnded;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe on standard output is a failure to write, reported like a full disk, not a
    // silent death.
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    try {
        const std::vector<std::string_view> arguments(argv + 1, argv + argc);
        const frondel::Options options = frondel::optionsInForce(arguments);
        switch (options.action) {
            case frondel::Options::Action::help:
                return print(frondel::usageText());
            case frondel::Options::Action::version:
                return print(frondel::versionText());
            case frondel::Options::Action::printConfig:
                return print(frondel::settingsText(options));
            case frondel::Options::Action::hallOfFame:
                return frondel::printHallOfFame(frondel::hallOfFameFolder(), options.json);
            case frondel::Options::Action::play:
                return frondel::runGame(options);
        }
    } catch (const frondel::UsageError& error) {
        frondel::complain(error.what());
        return frondel::exitBadCommandLine;
    } catch (const std::exception& error) {
        frondel::complain(error.what());
    }
    return frondel::exitFileProblem;
}
