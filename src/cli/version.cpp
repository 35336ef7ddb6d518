#include "cli/version.h"

namespace frondel {

std::string versionText() {
    // The program holds console-data's 8 x 8 font, whose licence is the GPL version 2 only, so the
    // program as built is distributed under version 2 even though FRONDEL's own code allows later
    // versions too.
    return "frondel " FRONDEL_VERSION
           "\n"
           "Copyright (C) 2026 The FRONDEL developers\n"
           "FRONDEL is free software under the GNU General Public License, version 2 or later.\n"
           "The program as built holds console-data's 8 x 8 font, under the GPL version 2, and is\n"
           "distributed under version 2. There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace frondel
