// The hall of fame for the player: frondel --hall-of-fame's table, each entry with what its
// replay proves, as text or JSON, and the panel the live hosts show at F2.
#pragma once

#include <filesystem>
#include <string>

#include "hosts/live/fame_view.h"

namespace frondel {

// Prints the table in `folder` to standard output and says on standard error which entries
// their replays do not prove. Returns the exit status: 1 when one of them is damaged or refused,
// or the table cannot be read.
int printHallOfFame(const std::filesystem::path& folder, bool json);

// The table in `folder` as the live hosts show it at F2: each entry's replay is read, not played
// back, so that a replay that cannot be read is shown as damaged at once.
FameView fameView(const std::filesystem::path& folder);

}  // namespace frondel
