// The games played in the window, each kept as a replay in the state folder, the most recent ones
// only. A name holds the game's place in the order games were kept, then the local date and time
// it began: "000042_2026-12-22_09-02-15.replay". The order is the place's, not the time's, which
// a clock set back or another time zone would turn about.
#pragma once

#include <cstdint>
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

// The file name of the game kept `place`th that began at local time `began`; the `nth` game to
// take that place in that second (from 1) gets "_2", "_3", ... so that none replaces another.
std::string recordingName(std::uint64_t place, const std::tm& began, int nth);

// The recordings in `folder`, newest first. Only regular files under names of recordingName's
// form count, and those of earlier versions without a place ("2026-12-22_09-02-15.replay"),
// older than all others: nothing else that lies in the folder, a symbolic link neither, is
// ever touched.
std::vector<std::filesystem::path> recordingsNewestFirst(const std::filesystem::path& folder);

// The newest recording in `folder`, if any.
std::optional<std::filesystem::path> latestRecording(const std::filesystem::path& folder);

// Writes `record` into `folder` (made when missing) under a name of its own, after all the
// others, then removes all but the newest `keep`, never this one. Returns the file; throws
// FileError.
std::filesystem::path saveRecording(const std::filesystem::path& folder, const std::tm& began,
                                    const Replay& record, std::size_t keep = keptRecordings);

// The local date and time now, for a game beginning.
std::tm localTimeNow();

}  // namespace frondel
