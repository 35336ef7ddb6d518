// In the browser there is no player's config folder: the options of the command line under node
// and of the page are their arguments alone.
#include "app/settings.h"

namespace frondel {

Options optionsInForce(std::span<const std::string_view> arguments) {
    return parseOptions(arguments);
}

}  // namespace frondel
