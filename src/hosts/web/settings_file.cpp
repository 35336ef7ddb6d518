// The command line under node has no player's config folder: its options are the command line's
// alone.
#include "app/settings.h"

namespace frondel {

Options optionsInForce(std::span<const std::string_view> arguments) {
    return parseOptions(arguments);
}

}  // namespace frondel
