#include "play/colours.h"

#include "core/numbers.h"

namespace frondel {

int randomColour(Display& display) {
    return whole(1 + floor(15 * Extended{display.randomUnit()}));
}

}  // namespace frondel
