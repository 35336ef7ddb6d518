// The keyboard poll and Ctrl+Break. What arrived since the last poll is handed over at the poll.
#include "display/costs.h"
#include "display/display.h"
#include "display/host.h"

namespace frondel {

void Display::takeArrivals() {
    const auto& items = record_.items;
    while (nextItem_ < items.size() && items[nextItem_].poll <= pollCount_) {
        const InputItem& item = items[nextItem_++];
        switch (item.kind) {
            case InputItem::Kind::key:
                keys_.push(Keystroke{item.value, 0});
                break;
            case InputItem::Kind::scan:
                keys_.push(Keystroke{0, item.value});
                break;
            case InputItem::Kind::ctrlBreak:
                breakMarked_ = true;
                break;
        }
    }
}

// The break mark is acted on when the program prints or takes a keystroke: the waiting
// keystrokes are discarded and the program ends.
void Display::actOnBreakMark() {
    if (breakMarked_) {
        keys_.clear();
        endProgram(EndReason::ctrlBreak);
    }
}

std::string Display::pollKey() {
    host_.beforePoll(pollCount_ + 1, record_);
    ++pollCount_;
    if (observer_ != nullptr) {
        observer_->beforePoll(pollCount_, screen_);
    }
    takeArrivals();
    spend(costs::poll_ns);
    if (keys_.empty()) {
        return {};
    }
    actOnBreakMark();
    const Keystroke key = keys_.pop();
    if (key.code != 0) {
        return {static_cast<char>(key.code)};
    }
    return {'\0', static_cast<char>(key.scan)};
}

}  // namespace frondel
