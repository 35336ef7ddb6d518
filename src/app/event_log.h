// The event log: one JSON object per line for each game event, and the run's end last.
#pragma once

#include <cstdint>
#include <string>

#include "display/game_event.h"
#include "display/host.h"
#include "display/program_end.h"

namespace frondel {

// How a run ended, for the log's last line.
struct RunSummary {
    EndReason reason = EndReason::quit;
    std::int64_t polls = 0;
    double score = 0;
    int wave = 0;
};

// One line without its newline; `polls` is the number of polls made so far.
std::string eventJson(const GameEvent& event, std::int64_t polls);
std::string endJson(const RunSummary& summary);

class EventLog final : public RunObserver {
  public:
    void onEvent(const GameEvent& event, std::int64_t polls) override;
    void finish(const RunSummary& summary);

    // The whole log so far, one line per event.
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace frondel
