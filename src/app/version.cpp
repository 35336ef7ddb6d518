/*
 * Returns the text of the FRONDEL_VERSION macro as the program's version.
 */
#include "app/version.h"

namespace frondel {

const char* programVersion() {
    return FRONDEL_VERSION;
}

}  // namespace frondel
