// frondel --hall-of-fame: the table, each entry with what its replay proves, as text or JSON.
#pragma once

#include <filesystem>
#include <string>

namespace frondel {

// Prints the table in `folder` to standard output and says on standard error which entries
// their replays do not prove. Returns the exit status: 1 when one of them is damaged or refused,
// or the table cannot be read.
int printHallOfFame(const std::filesystem::path& folder, bool json);

}  // namespace frondel
