// frondel: the game in a window, or a replay watched, recorded or run headless (frondel --help).
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/run.h"
#include "app/version.h"

namespace {

// The help and the version are the program's output: failing to write them is a failure.
int print(std::string_view text) {
    if (!(std::cout << text << std::flush)) {
        std::cerr << "frondel: cannot write to standard output\n";
        return frondel::exitFileProblem;
    }
    return frondel::exitGameEnded;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string_view> arguments(argv + 1, argv + argc);
        const frondel::Options options = frondel::parseOptions(arguments);
        switch (options.action) {
            case frondel::Options::Action::help:
                return print(frondel::usageText());
            case frondel::Options::Action::version:
                return print(frondel::versionText());
            case frondel::Options::Action::play:
                return frondel::runGame(options);
        }
    } catch (const frondel::UsageError& error) {
        std::cerr << "frondel: " << error.what() << "\n";
        return frondel::exitBadCommandLine;
    } catch (const std::exception& error) {
        std::cerr << "frondel: " << error.what() << "\n";
    }
    return frondel::exitFileProblem;
}
