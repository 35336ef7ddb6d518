// The hall of fame as a host a player watches shows it at F2: a panel of its own over the
// picture, never in the game's picture, its screenshots or its record.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace frondel {

struct FameView {
    std::vector<std::string> lines;
    // The entries' replays, best first, as files the host may offer to watch or save; the first
    // entry's line is lines[firstEntry], the others follow it.
    std::vector<std::string> replays;
    std::size_t firstEntry = 0;
};

// Reads the table as it is now; the program names where it lies.
using FameReader = std::function<FameView()>;

}  // namespace frondel
