// What a run is fed: the clock reading at start-up and what reached the keyboard before which
// poll. The same record drives live play, playback and tests.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "display/program_end.h"

namespace frondel {

// PC clock ticks in a day: the clock reads 0 to 1573039.
inline constexpr std::uint32_t clockTicksPerDay = 1573040;

struct InputItem {
    enum class Kind : std::uint8_t { key, scan, ctrlBreak };

    InputItem() = default;
    InputItem(std::int64_t poll, Kind kind, std::uint8_t value,
              std::optional<std::int64_t> pressedAt_ns = std::nullopt)
        : poll(poll), kind(kind), value(value), pressedAt_ns(pressedAt_ns) {}

    std::int64_t poll = 0;  // reaches the game immediately before this poll (counted from 1)
    Kind kind = Kind::key;
    std::uint8_t value = 0;  // character code of a key, scan code of a scan
    // A Ctrl+Break pressed while the game was between polls: the virtual time at which the
    // window took it, so that a print from then on acts on it, as it would on the PC, before the
    // poll comes. Without it the break is taken at its poll.
    std::optional<std::int64_t> pressedAt_ns;

    friend bool operator==(const InputItem&, const InputItem&) = default;
};

// How a recorded run ended: its reason and the number of polls it made.
struct RecordedEnd {
    EndReason reason = EndReason::quit;
    std::int64_t polls = 0;

    friend bool operator==(const RecordedEnd&, const RecordedEnd&) = default;
};

struct Replay {
    std::uint32_t clock_ticks = 0;
    std::vector<InputItem> items;  // in poll order; items at one poll apply in this order
    // Set when the window was closed (or SIGINT, SIGTERM or SIGHUP arrived): the virtual time at
    // which the run ended.
    std::optional<std::int64_t> closedAt_ns;
    // How the recorded run ended, when the record says: a replay of it must end the same way.
    std::optional<RecordedEnd> ending;

    void addKey(std::int64_t poll, std::uint8_t code) {
        items.emplace_back(poll, InputItem::Kind::key, code);
    }
    void addScan(std::int64_t poll, std::uint8_t scan) {
        items.emplace_back(poll, InputItem::Kind::scan, scan);
    }
    void addBreak(std::int64_t poll, std::optional<std::int64_t> pressedAt_ns = std::nullopt) {
        items.emplace_back(poll, InputItem::Kind::ctrlBreak, 0, pressedAt_ns);
    }
};

}  // namespace frondel
