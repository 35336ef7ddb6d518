#pragma once

namespace frondel {

// The version, set in one place: the project() line of the top CMakeLists.txt.
const char* programVersion();

}  // namespace frondel
