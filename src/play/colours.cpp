#include "play/colours.h"

namespace frondel {

// The game's colour is 1 + floor(15 * r) in extended arithmetic. A random unit is a whole number
// below 2^31 over 2^31, so 15 times it is exact in a double as in an extended value, and its cut
// to int is its floor: the same colour without the x87 round trips (the bonus line takes 5,000 of
// these a wave).
int randomColour(Display& display) {
    return 1 + static_cast<int>(15 * display.randomUnit());
}

}  // namespace frondel
