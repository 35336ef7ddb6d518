// Pictures taken immediately before chosen polls, written as PNG files as the run reaches them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/host.h"

namespace frondel {

struct ScreenshotRequest {
    std::int64_t poll = 0;  // the picture immediately before this poll
    std::string path;
};

class Screenshots final : public RunObserver {
  public:
    explicit Screenshots(std::vector<ScreenshotRequest> requests);

    void beforePoll(std::int64_t poll, const Screen& screen) override;

    // A picture that could not be written does not stop the game; the run reports it at the end.
    const std::vector<std::string>& failures() const { return failures_; }
    // The pictures of polls the run never reached.
    std::vector<std::string> missed() const;

  private:
    std::vector<ScreenshotRequest> requests_;  // in poll order
    std::size_t next_ = 0;
    std::vector<std::string> failures_;
};

}  // namespace frondel
