// Which rows of the picture changed since it was last shown, found by comparing colour numbers
// and palette with a copy of the last shown screen, so that only those rows are drawn again.
#pragma once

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
    // one; all rows after a palette change or after forget().
    const std::vector<RowSpan>& changedRows(const Screen& screen);

    // Nothing is known to be shown any more: the next screen is shown in full.
    void forget() { known_ = false; }

  private:
    bool rowDiffers(const Screen& screen, int row) const;

    Screen shown_;
    bool known_ = false;
    std::vector<RowSpan> changed_;
};

}  // namespace frondel::window
