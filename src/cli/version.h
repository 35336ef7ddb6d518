#pragma once

#include <string>

namespace frondel {

// What --version prints: the version, set in one place (the top entry of debian/changelog, which
// the top CMakeLists.txt reads), and the licence the program is distributed under.
std::string versionText();

}  // namespace frondel
