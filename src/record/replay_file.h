// The replay file: a plain-text record of a run (docs/replay_format.md). Parsing is strict, so a
// damaged or hand-edited file is refused with the line and the reason, never half understood.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "display/replay.h"
#include "files/atomic_file.h"

namespace frondel {

// The largest poll number a replay or an option may name: more than a week of uninterrupted play
// (about 1,500 polls a second), yet a headless run gets there in well under a minute.
inline constexpr std::int64_t maxPoll = 1'000'000'000;
// The latest virtual time a `break` or `closed` line may name: eight days and a little more. A
// poll costs 0.65 ms, so a run closed then ends by poll 1.1 billion or so.
inline constexpr std::int64_t maxVirtualTime_ns = 700'000'000'000'000;
// The most polls an end item may name: a run closed at the latest time ends by poll 1.1 billion
// or so.
inline constexpr std::int64_t maxEndPolls = 2'000'000'000;
// A replay file larger than this is refused before it is read.
inline constexpr std::size_t maxReplayBytes = std::size_t{16} * 1024 * 1024;

// A replay that is not well formed; the message names the file, the line and what is wrong.
class ReplayError : public FileError {
  public:
    using FileError::FileError;
};

// `name` is only for the messages. Throws ReplayError.
Replay parseReplay(std::string_view text, const std::string& name);

// Throws FileError when the file cannot be read, ReplayError when it is not a good replay.
Replay readReplayFile(const std::string& path);

std::string formatReplay(const Replay& replay);

// The end item of a replay, "end closed 5001": also how messages name an end.
std::string endItem(const RecordedEnd& end);

// Atomically; throws FileError.
void writeReplayFile(const std::string& path, const Replay& replay);

}  // namespace frondel
