// The replay file: a plain-text record of a run (docs/replay_format.md). Parsing is strict, so a
// damaged or hand-edited file is refused with the line and the reason, never half understood.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/atomic_file.h"
#include "display/replay.h"

namespace frondel {

// The largest poll number a replay or an option may name; far beyond any game.
inline constexpr std::int64_t maxPoll = 1'000'000'000'000;
// The latest virtual time a `break` or `closed` line may name: about 31 years.
inline constexpr std::int64_t maxVirtualTime_ns = 1'000'000'000'000'000'000;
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

// Atomically; throws FileError.
void writeReplayFile(const std::string& path, const Replay& replay);

}  // namespace frondel
