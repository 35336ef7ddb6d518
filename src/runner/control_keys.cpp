/*
 * Builds the control keys from the catchers' own key constants, so a change there carries over
 * here.
 */
#include "runner/control_keys.h"

#include "play/catchers.h"

namespace frondel {

ControlKeys gameControlKeys() {
    const auto code = [](std::string_view key) { return static_cast<std::uint8_t>(key.front()); };
    return {.left = code(leftKey), .right = code(rightKey), .start = ' ', .quit = code(quitKey)};
}

}  // namespace frondel
