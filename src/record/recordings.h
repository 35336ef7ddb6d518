// The games played in the window, each kept as a replay in the state folder under the local date
// and time it began ("2026-12-22_09-02-15.replay"), the most recent ones only.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "display/replay.h"

namespace frondel {

inline constexpr std::size_t keptRecordings = 100;

// $XDG_STATE_HOME/frondel/replays.
std::filesystem::path recordingsFolder();

// The file name of a game that began at local time `began`; the `nth` game to begin in that
// second (from 1) gets "_2", "_3", ... so that none replaces another.
std::string recordingName(const std::tm& began, int nth);

// The recordings in `folder`, newest first. Only names of recordingName's form count: nothing
// else that lies in the folder is ever touched.
std::vector<std::filesystem::path> recordingsNewestFirst(const std::filesystem::path& folder);

// The newest recording in `folder`, if any.
std::optional<std::filesystem::path> latestRecording(const std::filesystem::path& folder);

// Writes `record` atomically into `folder` (made when missing) under the name of `began`, then
// removes all but the newest `keep`. Returns the file; throws FileError.
std::filesystem::path saveRecording(const std::filesystem::path& folder, const std::tm& began,
                                    const Replay& record, std::size_t keep = keptRecordings);

// The local date and time now, for a game beginning.
std::tm localTimeNow();

}  // namespace frondel
