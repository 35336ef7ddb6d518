// What the keyboard and the gamepad typed since the last poll, waiting to be handed to the game.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "display/keyboard.h"
#include "display/replay.h"

namespace frondel::live {

// The character code Esc types, which leaves the game-over panel and the demonstration.
inline constexpr std::uint8_t escapeCode = 27;

class Arrivals {
  public:
    // Asked of each keystroke as it arrives: false when the host takes it for itself (a pause
    // key, an answer), so that it never reaches the game.
    using Gate = std::function<bool(std::uint8_t code)>;
    void setGate(Gate gate) { gate_ = std::move(gate); }

    void key(std::uint8_t code) {
        if (!gate_ || gate_(code)) {
            items_.emplace_back(0, InputItem::Kind::key, code);
        }
    }
    void scan(std::uint8_t scan) { items_.emplace_back(0, InputItem::Kind::scan, scan); }
    void ctrlBreak() { items_.emplace_back(0, InputItem::Kind::ctrlBreak, 0); }

    // Again, as it arrived once before.
    void add(InputItem item) { items_.push_back(item); }

    std::size_t count() const { return items_.size(); }

    bool holdBreak() const {
        return std::any_of(items_.begin(), items_.end(), [](const InputItem& item) {
            return item.kind == InputItem::Kind::ctrlBreak;
        });
    }

    // What arrived reaches the game at `poll`, in the order it arrived; a Ctrl+Break handed over
    // between polls says when, so that a print before the poll acts on it. The keyboard takes at
    // most a full queue of keystrokes at one poll and loses the rest, so the record keeps no more
    // than that: a flood of keys leaves a record of bounded size, which plays the same game.
    void handOver(Replay& record, std::int64_t poll,
                  std::optional<std::int64_t> handedOverAt_ns = std::nullopt) {
        const auto keystroke = [poll](const InputItem& item) {
            return item.poll == poll && item.kind != InputItem::Kind::ctrlBreak;
        };
        auto taken = static_cast<int>(
            std::count_if(std::find_if(record.items.rbegin(), record.items.rend(),
                                       [poll](const InputItem& item) { return item.poll != poll; })
                              .base(),
                          record.items.end(), keystroke));
        for (InputItem item : items_) {
            item.poll = poll;
            if (item.kind == InputItem::Kind::ctrlBreak) {
                item.pressedAt_ns = handedOverAt_ns;
            } else if (taken++ >= KeyQueue::capacity) {
                continue;  // lost by the full queue in any case
            }
            record.items.push_back(item);
        }
        items_.clear();
    }

    void discard() { items_.clear(); }

    // The answer to the game-over panel: the first of Space, Enter and Esc typed, taken with
    // what arrived before it, each character of which goes to `typed`; everything when none was
    // typed.
    std::optional<std::uint8_t> takeAnswer(const std::function<void(std::uint8_t)>& typed) {
        const auto found = std::find_if(items_.begin(), items_.end(), [](const InputItem& item) {
            return item.kind == InputItem::Kind::key &&
                   (item.value == ' ' || item.value == '\r' || item.value == escapeCode);
        });
        for (auto item = items_.begin(); item != found; ++item) {
            if (item->kind == InputItem::Kind::key) {
                typed(static_cast<std::uint8_t>(item->value));
            }
        }
        if (found == items_.end()) {
            items_.clear();
            return std::nullopt;
        }
        const auto answer = static_cast<std::uint8_t>(found->value);
        items_.erase(items_.begin(), std::next(found));
        return answer;
    }

    // Forgets all but the first `count` that arrived.
    void keepFirst(std::size_t count) { items_.resize(std::min(count, items_.size())); }

  private:
    std::vector<InputItem> items_;
    Gate gate_;
};

}  // namespace frondel::live
