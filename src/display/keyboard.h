// The PC keyboard buffer: at most 15 waiting keystrokes, oldest first.
#pragma once

#include <array>
#include <cstdint>

namespace frondel {

// A character key carries its code (1 to 255); a key without a character carries code 0 and its
// PC scan code.
struct Keystroke {
    std::uint8_t code = 0;
    std::uint8_t scan = 0;
};

class KeyQueue {
  public:
    static constexpr int capacity = 15;

    // A keystroke arriving while 15 are waiting is lost.
    void push(Keystroke key) {
        if (count_ == capacity) {
            return;
        }
        slots_[(first_ + count_) % capacity] = key;
        ++count_;
    }
    bool empty() const { return count_ == 0; }
    Keystroke pop() {
        const Keystroke key = slots_[first_];
        first_ = (first_ + 1) % capacity;
        --count_;
        return key;
    }
    void clear() { count_ = 0; }

  private:
    std::array<Keystroke, capacity> slots_{};
    int first_ = 0;
    int count_ = 0;
};

}  // namespace frondel
