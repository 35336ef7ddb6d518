// The colour numbers the game paints with, named by what the game's palette shows for them, and
// the random colour of the bonus line and the explosion's flashes. Colour 0 shows the background.
#pragma once

#include "display/display.h"

namespace frondel {

namespace colours {

inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int cyan = 3;
inline constexpr int magenta = 5;
inline constexpr int darkGrey = 8;
inline constexpr int lightBlue = 9;
inline constexpr int yellow = 14;

}  // namespace colours

// One of the colours 1 to 15, each as likely, from one number of the random generator.
int randomColour(Display& display);

}  // namespace frondel
