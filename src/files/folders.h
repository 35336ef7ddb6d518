// Where the game keeps its files on the player's desktop, by the XDG base directory rules: each
// variable when it holds an absolute path, else its usual place in the home folder.
#pragma once

#include <filesystem>

namespace frondel {

// The game's own folder under $XDG_CONFIG_HOME (~/.config).
std::filesystem::path configFolder();
// The game's own folder under $XDG_DATA_HOME (~/.local/share).
std::filesystem::path dataFolder();
// The game's own folder under $XDG_STATE_HOME (~/.local/state).
std::filesystem::path stateFolder();
// The game's own folder in the pictures folder: $XDG_PICTURES_DIR, or the one that
// ~/.config/user-dirs.dirs names, else ~/Pictures.
std::filesystem::path picturesFolder();

}  // namespace frondel
