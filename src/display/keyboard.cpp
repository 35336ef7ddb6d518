// The keyboard poll and Ctrl+Break. What arrived since the last poll is handed over at the poll;
// a Ctrl+Break may come sooner, at a print.
#include "display/costs.h"
#include "display/display.h"
#include "display/host.h"

namespace frondel {

void Display::take(const InputItem& item) {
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

// Inline: it runs at every poll, and an item is due at few of them.
inline void Display::takeArrivals() {
    const auto& items = record_.items;
    while (nextItem_ < items.size() && items[nextItem_].poll <= pollCount_) {
        take(items[nextItem_++]);
    }
}

// On the PC, Ctrl+Break sets the mark the moment it is pressed, so a print between two polls can
// already act on it. A break pressed by now for the coming poll is taken here, with what reached
// the keyboard before it. Prints come by the thousand between two polls (the bonus line), so each
// item of the coming poll is looked at once, and only the earliest time of a break among them is
// kept: the mark ends the run at once, so which of several due breaks is taken makes no
// difference.
void Display::takeBreakPressedSincePoll() {
    const auto& items = record_.items;
    for (; scannedItem_ < items.size() && items[scannedItem_].poll == pollCount_ + 1;
         ++scannedItem_) {
        const std::optional<std::int64_t>& pressedAt_ns = items[scannedItem_].pressedAt_ns;
        if (pressedAt_ns && (!comingBreak_ || *pressedAt_ns < comingBreak_->pressedAt_ns)) {
            comingBreak_ = ComingBreak{scannedItem_, *pressedAt_ns};
        }
    }
    if (comingBreak_ && comingBreak_->pressedAt_ns <= virtualTime_ns_) {
        while (nextItem_ <= comingBreak_->item) {
            take(items[nextItem_++]);
        }
        comingBreak_.reset();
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

// In batches, so that moving the items that are left costs next to nothing per poll.
void Display::dropTakenItems() {
    constexpr std::size_t batch = 256;
    if (nextItem_ > batch) {
        auto& items = record_.items;
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(nextItem_ - 1));
        nextItem_ = 1;
        scannedItem_ = 1;
    }
}

std::string Display::pollKey() {
    host_.beforePoll(pollCount_ + 1, record_);
    ++pollCount_;
    if (observer_ != nullptr) {
        observer_->beforePoll(pollCount_, screen_);
    }
    takeArrivals();
    scannedItem_ = nextItem_;
    comingBreak_.reset();
    if (forgetTaken_) {
        dropTakenItems();
    }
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
