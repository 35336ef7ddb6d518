// A short message in the window's top left corner for a while: the speed, a screenshot saved,
// where a seek landed, the first start's note.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

namespace frondel::window {

class Notice {
  public:
    using Clock = std::chrono::steady_clock;

    void show(std::string text, Clock::duration shownFor) {
        text_ = std::move(text);
        end_ = Clock::now() + shownFor;
    }

    // The message while it is shown, else nothing.
    std::optional<std::string> text() const {
        return !text_.empty() && Clock::now() < end_ ? std::optional(text_) : std::nullopt;
    }

    // When the corner is to be drawn again without it, while there is one.
    std::optional<Clock::time_point> end() const {
        return text_.empty() ? std::nullopt : std::optional(end_);
    }

    // A message whose time is up no longer asks for a wake-up.
    void forgetIfOver() {
        if (Clock::now() >= end_) {
            text_.clear();
        }
    }

  private:
    std::string text_;
    Clock::time_point end_{};
};

}  // namespace frondel::window
