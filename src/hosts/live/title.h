// The name the game's window goes by: its title bar, and the start of the title that shows a new
// speed.
#pragma once

namespace frondel::live {

inline constexpr const char* windowTitle = "FRONDEL 3";

}  // namespace frondel::live
