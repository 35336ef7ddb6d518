/*
 * Parses the text, then checks the replay's order and its round trip through the writer. Only a
 * ReplayError counts as a refusal; another exception leaves the function.
 */
#include "checks/replay_file_harness.h"

#include <algorithm>
#include <string_view>

#include "record/replay_file.h"

namespace frondel {

namespace {

const std::string fileName = "fuzzed.txt";

// A field added to Replay must be compared here too, or its loss in the round trip goes unnoticed.
bool sameReplay(const Replay& a, const Replay& b) {
    return a.clock_ticks == b.clock_ticks && a.items == b.items && a.closedAt_ns == b.closedAt_ns &&
           a.ending == b.ending;
}

}  // namespace

std::optional<std::string> checkReplayText(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Replay replay;
    try {
        replay = parseReplay(text, fileName);
    } catch (const ReplayError& error) {
        if (std::string_view(error.what()).find(fileName) == std::string_view::npos) {
            return "a refusal that does not name the file: " + std::string(error.what());
        }
        return std::nullopt;
    }
    // Items that share a poll pass, as only a lower poll after a higher one breaks the order.
    const bool inPollOrder = std::ranges::is_sorted(
        replay.items, [](const InputItem& a, const InputItem& b) { return a.poll < b.poll; });
    if (!inPollOrder) {
        return "a replay whose items go back in polls";
    }
    // Its own try block, because here a refusal is a problem, unlike one of the input.
    try {
        if (!sameReplay(parseReplay(formatReplay(replay), fileName), replay)) {
            return "a replay that changes when written out and read again";
        }
    } catch (const ReplayError& error) {
        return "a replay whose own text is refused: " + std::string(error.what());
    }
    return std::nullopt;
}

}  // namespace frondel
