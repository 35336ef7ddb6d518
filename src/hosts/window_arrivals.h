// What the keyboard and the gamepad typed since the last poll, waiting to be handed to the game.
#pragma once

#include <cstdint>
#include <vector>

#include "display/replay.h"

namespace frondel::window {

class Arrivals {
  public:
    void key(std::uint8_t code) { items_.push_back({0, InputItem::Kind::key, code}); }
    void scan(std::uint8_t scan) { items_.push_back({0, InputItem::Kind::scan, scan}); }
    void ctrlBreak() { items_.push_back({0, InputItem::Kind::ctrlBreak, 0}); }

    std::size_t count() const { return items_.size(); }

    // Everything that arrived reaches the game at `poll`, in the order it arrived.
    void handOver(Replay& record, std::int64_t poll) {
        for (InputItem item : items_) {
            item.poll = poll;
            record.items.push_back(item);
        }
        items_.clear();
    }

    void discard() { items_.clear(); }

  private:
    std::vector<InputItem> items_;
};

}  // namespace frondel::window
