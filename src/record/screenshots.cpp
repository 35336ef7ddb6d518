/*
 * Keeps the requested pictures sorted by poll and walks them with one cursor, next_. Before a
 * poll, the requests due by then are written; those the cursor has not passed when the run ends
 * are listed by missed().
 */
#include "record/screenshots.h"

#include <algorithm>

#include "files/atomic_file.h"
#include "record/png_file.h"

namespace frondel {

Screenshots::Screenshots(std::vector<ScreenshotRequest> requests) : requests_(std::move(requests)) {
    std::stable_sort(
        requests_.begin(), requests_.end(),
        [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.poll < b.poll; });
}

void Screenshots::beforePoll(std::int64_t poll, const Screen& screen) {
    // The cursor moves on after a failed write too, so a request is tried once and a failed one is
    // not also counted as missed.
    for (; next_ < requests_.size() && requests_[next_].poll <= poll; ++next_) {
        try {
            writePngFile(requests_[next_].path, screen);
        } catch (const FileError& error) {
            failures_.emplace_back(error.what());
        }
    }
}

std::vector<std::string> Screenshots::missed() const {
    std::vector<std::string> messages;
    for (std::size_t i = next_; i < requests_.size(); ++i) {
        messages.push_back("no picture written to " + requests_[i].path +
                           ": the run ended before poll " + std::to_string(requests_[i].poll));
    }
    return messages;
}

}  // namespace frondel
