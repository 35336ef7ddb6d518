// The controls that the window and the page show at F1, written once for both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/live/host_options.h"

namespace frondel::live {

// The character a key code types, as the help names the game's keys.
std::string keyText(std::uint8_t code);

// The help's lines, with the game's keys as the program names them; the screenshot key's line
// only where that key saves a picture.
std::vector<std::string> controlsHelp(const ControlKeys& keys, bool screenshotKey);

// The lines both helps give the host's own keys, the speed, the screenshot (only where that key
// saves a picture) and fullscreen, whether a game is played or a replay watched.
std::vector<std::string> hostKeysHelp(bool screenshotKey);

// The help's lines after the controls: the flashing in force and `whereSet`, the host's own words
// for where it is changed.
std::vector<std::string> flashingHelp(Flashing flashing, const std::string& whereSet);

// The whole F1 panel of a host: the controls while a game is played (the viewer's keys while a
// replay is watched), the screenshot key only where it saves a picture, and the flashing in
// force with the host's `whereFlashingSet`.
std::vector<std::string> helpPanel(const HostOptions& options, const std::string& whereFlashingSet);

}  // namespace frondel::live
