// In the browser there is no player's config folder: the options of the command line under node
// and of the page are their arguments alone. Nor is there a folder that outlives the page, so no
// game is kept in one; the page offers each game's replay itself.
#include "cli/settings.h"

namespace frondel {

Options optionsInForce(std::span<const std::string_view> arguments) {
    Options options = parseOptions(arguments);
    options.recordGames = false;
    return options;
}

}  // namespace frondel
