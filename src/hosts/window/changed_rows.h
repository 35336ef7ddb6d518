// Which rows of the picture changed since it was last shown, so that only those rows are drawn
// again: found by comparing colour numbers and palette with a copy of the last shown screen, and,
// for the display's own screen, only in the rows that its marks say changed.
#pragma once

#include <cstdint>
#include <vector>

#include "display/screen.h"

namespace frondel::window {

// Source rows first to last, both included.
struct RowSpan {
    int first = 0;
    int last = 0;
    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

class ShownScreen {
  public:
    // The runs of rows that differ from the screen last given, top to bottom, and remembers this
    // one; all rows after a palette change or after forget(). With `marksKept` (the screen is the
    // display's own, as it was last time), only the rows marked since the last look are compared
    // and copied, not all 64,000 pixels a frame.
    const std::vector<RowSpan>& changedRows(const Screen& screen, bool marksKept = false);

    // Nothing is known to be shown any more: the next screen is shown in full.
    void forget() { known_ = false; }

  private:
    bool rowDiffers(const Screen& screen, int row) const;
    void add(int row);

    Screen shown_;
    bool known_ = false;
    // The screen last given with its marks kept, and its change count then.
    const Screen* marked_ = nullptr;
    std::uint64_t markedChanges_ = 0;
    std::vector<RowSpan> changed_;
};

}  // namespace frondel::window
