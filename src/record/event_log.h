// The event log: one JSON object per line for each game event, and the run's end last.
#pragma once

#include <cstdint>
#include <string>

#include "display/game_event.h"
#include "display/host.h"
#include "display/program_end.h"
#include "files/atomic_file.h"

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

// Written to its file as the run goes, so that a run of any length holds none of it in memory.
class EventLog final : public RunObserver {
  public:
    explicit EventLog(OutputFile& file) : file_(file) {}

    void onEvent(const GameEvent& event, std::int64_t polls) override;
    // The end line; the file is then whole and can be committed.
    void finish(const RunSummary& summary);

  private:
    OutputFile& file_;
};

}  // namespace frondel
