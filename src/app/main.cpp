// frondel: the game in a window, or a replay watched, recorded or run headless (frondel --help).
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/run.h"
#include "app/version.h"

int main(int argc, char** argv) {
    try {
        const std::vector<std::string_view> arguments(argv + 1, argv + argc);
        const frondel::Options options = frondel::parseOptions(arguments);
        switch (options.action) {
            case frondel::Options::Action::help:
                std::cout << frondel::usageText();
                return frondel::exitGameEnded;
            case frondel::Options::Action::version:
                std::cout << "frondel " << frondel::programVersion() << "\n";
                return frondel::exitGameEnded;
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
